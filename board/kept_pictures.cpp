// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/kept_pictures.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace velistra::board {

namespace {

constexpr char Signature[8] = {'V', 'L', 'S', 'T', 'I', 'M', 'G', '2'};
constexpr qsizetype Entete = Entete_Image_Gardee;
static_assert(Entete == sizeof(Signature) + 3 * sizeof(quint32));

// CRC-32 (the polynomial of zip and PNG), eight bytes a step: a kept board is read back
// at every start, and this costs less than reading it.
using CrcTables = std::array<std::array<quint32, 256>, 8>;
constexpr CrcTables makeCrcTables() {
    CrcTables t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (int s = 1; s < 8; ++s)
        for (int i = 0; i < 256; ++i) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xff];
    return t;
}

quint32 crc32(const uchar* p, size_t n) {
    static constexpr CrcTables T = makeCrcTables();
    quint32 c = 0xffffffffu;
    for (; n >= 8; p += 8, n -= 8) {
        const quint32 a = c ^ qFromLittleEndian<quint32>(p);
        const quint32 b = qFromLittleEndian<quint32>(p + 4);
        c = T[7][a & 0xff] ^ T[6][(a >> 8) & 0xff] ^ T[5][(a >> 16) & 0xff] ^ T[4][a >> 24] ^
            T[3][b & 0xff] ^ T[2][(b >> 8) & 0xff] ^ T[1][(b >> 16) & 0xff] ^ T[0][b >> 24];
    }
    for (; n > 0; ++p, --n) c = T[0][(c ^ *p) & 0xff] ^ (c >> 8);
    return ~c;
}

QString cacheHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
}

#ifndef VELISTRA_CLE_DESSIN
#error "the build names the kept pictures' folder after what draws them (kept_pictures.cmake)"
#endif

// What was drawn is read back only by a build that draws it alike, with the same Qt.
QString buildFolder() {
    return QStringLiteral("%1-qt%2").arg(QLatin1String(VELISTRA_CLE_DESSIN),
                                         QString::fromLatin1(qVersion()));
}

QString fileName(const QString& name, QSize devicePixels, qreal ratio) {
    return QStringLiteral("%1-%2x%3@%4.argb")
        .arg(name)
        .arg(devicePixels.width())
        .arg(devicePixels.height())
        .arg(ratio);
}

class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            reset();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    ~Fd() { reset(); }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

constexpr int Dossier = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The folder `name` itself in `parent`, never where a link there leads; made if asked.
Fd openFolder(int parent, const char* name, bool make) {
    Fd fd(::openat(parent, name, Dossier));
    if (!fd && errno == ENOENT && make && (::mkdirat(parent, name, 0700) == 0 || errno == EEXIST))
        fd = Fd(::openat(parent, name, Dossier));
    return fd;
}

// The names in the folder `fd`, but . and .., read from its start.
std::vector<std::string> entries(int fd) {
    std::vector<std::string> names;
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    DIR* d = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!d) {
        if (own >= 0) ::close(own);
        return names;
    }
    ::rewinddir(d);  // the copy shares the folder's place with `fd`
    while (const dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    ::closedir(d);
    return names;
}

// Everything under the folder `name` of `parent`, then the folder; a link is removed, not
// followed. Deeper than the cache ever makes it, what is left is left.
void removeTree(int parent, const char* name, int depth = 0) {
    Fd fd(::openat(parent, name, Dossier));
    if (!fd) {
        if (errno == ENOTDIR || errno == ELOOP) ::unlinkat(parent, name, 0);
        return;
    }
    if (depth < 8) {
        for (const std::string& n : entries(fd.get())) {
            struct stat st {};
            if (::fstatat(fd.get(), n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
                removeTree(fd.get(), n.c_str(), depth + 1);
            else
                ::unlinkat(fd.get(), n.c_str(), 0);
        }
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// The cache's folder of pictures, `velistra/images` of the user's cache folder, as it is: a
// link or a file in place of either is not ours to follow nor to remove. The user's cache
// folder itself is where the user says, link or not.
Fd imagesFolder(bool make) {
    const QString home = cacheHome();
    if (home.isEmpty() || (make && !QDir().mkpath(home))) return Fd();
    const Fd base(::open(QFile::encodeName(home).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!base) return Fd();
    const Fd game = openFolder(base.get(), "velistra", make);
    return game ? openFolder(game.get(), "images", make) : Fd();
}

// Reads exactly `n` bytes, or false.
bool readAll(int fd, char* p, qsizetype n) {
    while (n > 0) {
        const ssize_t r = ::read(fd, p, size_t(std::min<qsizetype>(n, qsizetype(1) << 30)));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= r;
    }
    return true;
}

bool writeAll(int fd, const char* p, qsizetype n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, size_t(std::min<qsizetype>(n, qsizetype(1) << 30)));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= w;
    }
    return true;
}

// A file being written is named after a dot; one left by a run that stopped is let go
// once it is this old.
constexpr time_t Ecriture_Abandonnee = 3600;

// In the pictures' folder: the folders of older builds, and anything there but folders.
// In the build's: anything but regular files, then all but the pictures kept last, within
// the count and the bytes.
void tidy(int images, int build, const QByteArray& buildName) {
    for (const std::string& n : entries(images))
        if (buildName != n.c_str()) removeTree(images, n.c_str());

    struct Kept {
        std::string name;
        qint64 size;
        timespec time;
    };
    std::vector<Kept> kept;
    std::vector<std::string> foreign;
    const time_t now = ::time(nullptr);
    for (std::string& n : entries(build)) {
        struct stat st {};
        if (::fstatat(build, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode))
            foreign.push_back(std::move(n));
        else if (n[0] == '.') {
            if (now - st.st_mtim.tv_sec > Ecriture_Abandonnee) foreign.push_back(std::move(n));
        } else
            kept.push_back({std::move(n), qint64(st.st_size), st.st_mtim});
    }
    for (const std::string& n : foreign) removeTree(build, n.c_str());
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return a.time.tv_sec != b.time.tv_sec ? a.time.tv_sec > b.time.tv_sec
                                              : a.time.tv_nsec > b.time.tv_nsec;
    });
    qint64 bytes = 0;
    int count = 0;
    for (const Kept& k : kept) {
        if (count < Images_Gardees && bytes + k.size <= Octets_Gardes) {
            ++count;
            bytes += k.size;
        } else {
            ::unlinkat(build, k.name.c_str(), 0);
        }
    }
}

void header(char* h, const QImage& image, quint32 crc) {
    std::memcpy(h, Signature, sizeof(Signature));
    qToLittleEndian<quint32>(quint32(image.width()), h + sizeof(Signature));
    qToLittleEndian<quint32>(quint32(image.height()), h + sizeof(Signature) + 4);
    qToLittleEndian<quint32>(crc, h + sizeof(Signature) + 8);
}

}  // namespace

QString keptPicturePath(const QString& name, QSize devicePixels, qreal ratio) {
    const QString home = cacheHome(), folder = buildFolder();
    if (home.isEmpty() || devicePixels.isEmpty()) return {};
    return QStringLiteral("%1/velistra/images/%2/%3")
        .arg(home, folder, fileName(name, devicePixels, ratio));
}

bool readKeptPicture(const QString& name, qreal ratio, QImage& image) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied ||
        image.bytesPerLine() != 4 * qsizetype(image.width()) || image.isNull())
        return false;
    const QString folder = buildFolder();
    const Fd images = imagesFolder(false);
    const Fd build = images ? openFolder(images.get(), folder.toLatin1().constData(), false) : Fd();
    if (!build) return false;
    // Not blocking on a pipe or a device put there, whose opening could wait for ever.
    const Fd file(::openat(build.get(), QFile::encodeName(fileName(name, image.size(), ratio)).constData(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size != Entete + image.sizeInBytes())
        return false;
    char h[Entete];
    char expected[Entete];
    header(expected, image, 0);
    if (!readAll(file.get(), h, Entete) || std::memcmp(h, expected, Entete - 4) != 0) return false;
    if (readAll(file.get(), reinterpret_cast<char*>(image.bits()), image.sizeInBytes()) &&
        crc32(image.constBits(), size_t(image.sizeInBytes())) ==
            qFromLittleEndian<quint32>(h + Entete - 4))
        return true;
    image.fill(Qt::transparent);  // a part may have been read
    return false;
}

void keepPicture(const QString& name, qreal ratio, const QImage& taken) {
    if (Entete + taken.sizeInBytes() > Octets_Gardes) return;  // before a pixel is touched
    // A pixmap made of an opaque picture holds it without alpha: the same pixels.
    const QImage image = taken.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QString folder = buildFolder();
    if (image.isNull() || image.bytesPerLine() != 4 * qsizetype(image.width()) ||
        Entete + image.sizeInBytes() > Octets_Gardes)
        return;
    const Fd images = imagesFolder(true);
    if (!images) return;
    const QByteArray buildName = folder.toLatin1();
    Fd build = openFolder(images.get(), buildName.constData(), true);
    if (!build && (errno == ELOOP || errno == ENOTDIR)) {
        // Something else in the build folder's place: it is in the cache, and goes.
        removeTree(images.get(), buildName.constData());
        build = openFolder(images.get(), buildName.constData(), true);
    }
    if (!build) return;

    // Written whole under another name, then put in place: a link or anything else found
    // at the picture's name is replaced, never written through.
    const QByteArray target = QFile::encodeName(fileName(name, image.size(), ratio));
    QByteArray temporary;
    Fd file;
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        temporary = '.' + target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        file = Fd(::openat(build.get(), temporary.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file && errno != EEXIST) return;
    }
    if (!file) return;
    char h[Entete];
    header(h, image, crc32(image.constBits(), size_t(image.sizeInBytes())));
    const bool written =
        writeAll(file.get(), h, Entete) &&
        writeAll(file.get(), reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    const bool closed = ::close(file.release()) == 0;
    const auto putInPlace = [&] {
        return ::renameat(build.get(), temporary.constData(), build.get(), target.constData()) == 0;
    };
    // A folder in the picture's place is not replaced by a rename: it goes first.
    const auto folderInPlace = [&] {
        if (errno != EISDIR && errno != ENOTEMPTY && errno != EEXIST) return false;
        removeTree(build.get(), target.constData());
        return true;
    };
    if (!written || !closed || !(putInPlace() || (folderInPlace() && putInPlace()))) {
        ::unlinkat(build.get(), temporary.constData(), 0);
        return;
    }
    tidy(images.get(), build.get(), buildName);
}

}  // namespace velistra::board
