// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/time_format.h"

namespace velistra::board {

namespace {

// The format without its quoted literals, to look for pattern letters.
QString patternLetters(const QString& format) {
    // A doubled quote flips the state twice and so changes nothing. "HH 'h' mm" keeps its letters
    // H and m but loses the literal h.
    QString letters;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted)
            letters += c;
    }
    return letters;
}

// Drops the time zone letters and the blanks before them.
QString withoutTimeZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'') quoted = !quoted;
        // Each t is dropped, and the blanks before it with the first: "HH:mm:ss tttt" gives
        // "HH:mm:ss". Blanks left in front by a leading zone go with the final trim.
        if (!quoted && c == u't') {
            while (out.endsWith(u' ')) out.chop(1);
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

QString withSecondsAfterMinutes(const QString& format) {
    const int minutes = format.lastIndexOf(QLatin1String("mm"));
    // Right after the minutes, not at the end, so that a day-half mark stays last: "h:mm AP" gives
    // "h:mm:ss AP".
    if (minutes >= 0) return QString(format).insert(minutes + 2, QLatin1String(":ss"));
    const int minute = format.lastIndexOf(u'm');
    if (minute >= 0) return QString(format).insert(minute + 1, QLatin1String(":ss"));
    return format + QLatin1String(":ss");
}


}  // namespace

QString timeFormatWithSeconds(const QString& shortFormat, const QString& longFormat) {
    if (patternLetters(shortFormat).contains(u's')) return shortFormat;
    // The zone goes before the test, since this same text is what is returned.
    const QString longWithoutZone = withoutTimeZone(longFormat);
    if (patternLetters(longWithoutZone).contains(u's')) return longWithoutZone;
    return withSecondsAfterMinutes(shortFormat);
}


}  // namespace velistra::board
