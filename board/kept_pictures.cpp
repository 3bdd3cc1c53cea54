// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/kept_pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <cstring>
#include <elf.h>
#include <link.h>

namespace velistra::board {

namespace {

constexpr char Signature[8] = {'V', 'L', 'S', 'T', 'I', 'M', 'G', '1'};
constexpr qint64 Entete = sizeof(Signature) + 2 * sizeof(quint32);

// The linker's build identity of the program (not of a library): what was drawn with one
// build is read back by that build only.
QByteArray buildIdentity() {
    static const QByteArray identity = [] {
        QByteArray id;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) {
                for (int i = 0; i < info->dlpi_phnum; ++i) {
                    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                    if (ph.p_type != PT_NOTE) continue;
                    const size_t align = ph.p_align == 8 ? 8 : 4;
                    const auto pad = [align](size_t n) { return (n + align - 1) & ~(align - 1); };
                    const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
                    const char* const end = p + ph.p_memsz;
                    while (p + sizeof(ElfW(Nhdr)) <= end) {
                        const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
                        const char* name = p + sizeof(ElfW(Nhdr));
                        const char* desc = name + pad(note->n_namesz);
                        if (desc + note->n_descsz > end) break;
                        if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
                            std::memcmp(name, "GNU", 4) == 0) {
                            *static_cast<QByteArray*>(out) = QByteArray(desc, int(note->n_descsz)).toHex();
                            return 1;
                        }
                        p = desc + pad(note->n_descsz);
                    }
                }
                return 1;  // the program is listed first
            },
            &id);
        return id;
    }();
    return identity;
}

QString keptRoot() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/velistra/images");
}

QString buildFolder() {
    const QByteArray id = buildIdentity();
    if (id.isEmpty()) return {};
    return QStringLiteral("%1-qt%2").arg(QString::fromLatin1(id), QString::fromLatin1(qVersion()));
}

// What older builds kept, then all but the pictures kept last.
void tidy(const QString& root, const QString& folder) {
    QDir all(root);
    for (const QString& other : all.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (other != folder) QDir(all.filePath(other)).removeRecursively();
    QDir kept(all.filePath(folder));
    const QFileInfoList files = kept.entryInfoList(QDir::Files, QDir::Time);
    for (qsizetype i = Images_Gardees; i < files.size(); ++i) QFile::remove(files[i].filePath());
}

}  // namespace

QString keptPicturePath(const QString& name, QSize devicePixels, qreal ratio) {
    const QString root = keptRoot(), folder = buildFolder();
    if (root.isEmpty() || folder.isEmpty() || devicePixels.isEmpty()) return {};
    return QStringLiteral("%1/%2/%3-%4x%5@%6.argb")
        .arg(root, folder, name)
        .arg(devicePixels.width())
        .arg(devicePixels.height())
        .arg(ratio);
}

bool readKeptPicture(const QString& name, qreal ratio, QImage& image) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied ||
        image.bytesPerLine() != 4 * qsizetype(image.width()))
        return false;
    const QString path = keptPicturePath(name, image.size(), ratio);
    if (path.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        file.size() != Entete + image.sizeInBytes())
        return false;
    char header[Entete];
    if (file.read(header, Entete) != Entete ||
        std::memcmp(header, Signature, sizeof(Signature)) != 0 ||
        qFromLittleEndian<quint32>(header + sizeof(Signature)) != quint32(image.width()) ||
        qFromLittleEndian<quint32>(header + sizeof(Signature) + 4) != quint32(image.height()))
        return false;
    if (file.read(reinterpret_cast<char*>(image.bits()), image.sizeInBytes()) == image.sizeInBytes())
        return true;
    image.fill(Qt::transparent);  // a part may have been read
    return false;
}

void keepPicture(const QString& name, qreal ratio, const QImage& taken) {
    // A pixmap made of an opaque picture holds it without alpha: the same pixels.
    const QImage image = taken.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QString path = keptPicturePath(name, image.size(), ratio);
    if (path.isEmpty() || image.bytesPerLine() != 4 * qsizetype(image.width())) return;
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) return;
    char header[Entete];
    std::memcpy(header, Signature, sizeof(Signature));
    qToLittleEndian<quint32>(quint32(image.width()), header + sizeof(Signature));
    qToLittleEndian<quint32>(quint32(image.height()), header + sizeof(Signature) + 4);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header, Entete) != Entete ||
        file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) !=
            image.sizeInBytes() ||
        !file.commit())
        return;
    tidy(keptRoot(), QFileInfo(folder).fileName());
}

}  // namespace velistra::board
