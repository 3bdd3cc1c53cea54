// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target's entry on every file of the folders given: the seeds and the inputs
// that once broke it, as a plain test of the normal build.
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char* argv[]) {
    int n = 0;
    for (int i = 1; i < argc; ++i) {
        const QDir dossier(QString::fromLocal8Bit(argv[i]));
        for (const QString& nom : dossier.entryList(QDir::Files, QDir::Name)) {
            QFile f(dossier.filePath(nom));
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
                return 1;
            }
            const QByteArray octets = f.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(octets.constData()),
                                   size_t(octets.size()));
            ++n;
        }
    }
    std::printf("%d inputs replayed\n", n);
    return n > 0 ? 0 : 1;
}
