// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/protocol.h"

namespace velistra::protocol {

// Turns messages into lines and back. write() escapes what could break a line and read() undoes
// it, while LineReader gathers the pieces of a stream, cuts them at each '\n' and hands whole
// lines to read().
QByteArray write(const QString& verb, const QString& argument) {
    QString escaped;
    escaped.reserve(argument.size());
    for (QChar c : argument) {
        if (c == u'\\')
            escaped += QLatin1String("\\\\");
        else if (c == u'\n')
            escaped += QLatin1String("\\n");
        else if (c == u'\r')
            escaped += QLatin1String("\\r");
        else
            escaped += c;
    }
    QByteArray line = verb.toUtf8();
    if (!argument.isEmpty()) line += ' ' + escaped.toUtf8();
    return line + '\n';
}

std::optional<Message> read(const QByteArray& line) {
    QString text = QString::fromUtf8(line);
    // Loses nothing of an argument, whose own carriage returns write() has escaped.
    if (text.endsWith(u'\r')) text.chop(1);
    if (text.isEmpty()) return std::nullopt;
    // Only the first blank separates: "depart a b" gives the argument "a b".
    const qsizetype blank = text.indexOf(u' ');
    Message m{blank < 0 ? text : text.left(blank), {}};
    if (blank < 0) return m;
    const QString raw = text.mid(blank + 1);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // A lone backslash at the very end stands for itself.
        if (raw[i] != u'\\' || i + 1 == raw.size()) {
            m.argument += raw[i];
            continue;
        }
        const QChar next = raw[++i];
        m.argument += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
    }
    return m;
}

void LineReader::add(const QByteArray& bytes, const std::function<void(const Message&)>& receive) {
    buffer_ += bytes;
    qsizetype end;
    while ((end = buffer_.indexOf('\n')) >= 0) {
        const QByteArray line = buffer_.left(end);
        // Taken out before receive runs, so the buffer already holds just what follows.
        buffer_.remove(0, end + 1);
        if (overlong_) {
            overlong_ = false;  // the end of the dropped line
            continue;
        }
        if (line.size() > maximum_) continue;
        if (auto m = read(line)) receive(*m);
    }
    // Only an unfinished line is left here. With a maximum of 256, 300 bytes without '\n' are
    // dropped, and so is the rest up to the next '\n'.
    if (buffer_.size() > maximum_) {
        buffer_.clear();
        overlong_ = true;
    }
}

}  // namespace velistra::protocol
