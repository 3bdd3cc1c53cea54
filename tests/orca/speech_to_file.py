#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A speech-dispatcher output module that speaks into a file: each message the reader
sends is written as one line, with the time it came, instead of being heard. It has
no voice and opens no sound device. The file is the environment's VELISTRA_SPEECH_FILE.

Line format (tab-separated): seconds since the epoch, kind (text, char, key, icon, stop),
the message on one line.
"""
import html
import os
import re
import sys
import time

OUT = open(os.environ["VELISTRA_SPEECH_FILE"], "a", encoding="utf-8", buffering=1)
TAG = re.compile(r"<[^>]*>")


def reply(*lines):
    for line in lines:
        sys.stdout.write(line + "\n")
    sys.stdout.flush()


def record(kind, text):
    OUT.write(f"{time.time():.3f}\t{kind}\t{text}\n")


def read_block():
    """The lines up to a lone dot, a leading dot unescaped; None at the end of input."""
    lines = []
    for line in sys.stdin:
        line = line.rstrip("\n")
        if line == ".":
            return lines
        lines.append(line[1:] if line.startswith(".") else line)
    return None


def settings(ack, kind):
    reply(f"{ack} OK RECEIVING {kind}SETTINGS")
    return read_block() is not None


def spoken(lines):
    """The words of an SSML message, its marks dropped, on one line."""
    text = html.unescape(TAG.sub("", "\n".join(lines)))
    return " ".join(text.split())


def main():
    if sys.stdin.readline() != "INIT\n":
        return 3
    reply("299-velistra speech file", "299 OK LOADED SUCCESSFULLY")
    kinds = {"SPEAK": "text", "CHAR": "char", "KEY": "key", "SOUND_ICON": "icon"}
    for line in sys.stdin:
        command = line.rstrip("\n")
        if command in kinds:
            reply("202 OK RECEIVING MESSAGE")
            lines = read_block()
            if lines is None:
                return 0
            record(kinds[command], spoken(lines))
            # Said at once: nothing is left to stop.
            reply("200 OK SPEAKING", "701 BEGIN", "702 END")
        elif command in ("STOP", "PAUSE"):
            record("stop", "")
        elif command == "LIST VOICES":
            reply("200-fichier\tfr\tnone", "200 OK VOICE LIST SENT")
        elif command == "SET":
            if settings(203, ""):
                reply("203 OK SETTINGS RECEIVED")
        elif command == "AUDIO":
            if settings(207, "AUDIO "):
                reply("203 OK AUDIO INITIALIZED")
        elif command == "LOGLEVEL":
            if settings(207, "LOGLEVEL "):
                reply("203 OK LOGLEVEL SET")
        elif command.startswith("DEBUG"):
            reply("200 OK DEBUGGING " + (command.split() + ["", ""])[1])
        elif command == "QUIT":
            reply("210 OK QUIT")
            return 0
        else:
            reply("300 ERR UNKNOWN COMMAND")
    return 0


if __name__ == "__main__":
    sys.exit(main())
