#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game by ear: Orca reads the game and speaks into a file, and the game is played
with the keyboard alone, through the X server, going by what was said (Tab until the
element wanted is named, then Space or Enter). After each step, what Orca said is checked
against what a player must hear to go on, written below by hand: strict on the facts,
tolerant of Orca's own words around them (roles, punctuation).

usage: orca_game.py SCRIPTED_GAME WORK_DIR

SCRIPTED_GAME is velistra-scripted (tests/orca/scripted_game.cpp), `velistra-web` beside
it. WORK_DIR keeps the locale the test makes and, after a run, what was said (speech.txt)
and the logs. Everything the test starts (X server, buses, speech server, Orca, the game)
is stopped at the end, also on failure. Exit status 0 when every step passes.
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "faults"))
import services  # noqa: E402
from services import wait_for  # noqa: E402

SPEECH_MODULE = os.path.join(HERE, "speech_to_file.py")
WALL = 200  # characters: an utterance longer than this is a wall of text, not an answer

# Orca's settings: its defaults, but no key echo (the keys typed are the test's, not the
# game's), no braille display and no sound of its own.
ORCA_SETTINGS = {"enableKeyEcho": False, "enableBraille": False, "enableSound": False}


class StepFailed(AssertionError):
    pass


class Speech:
    """What Orca said, one utterance a line, as the speech module writes it."""

    def __init__(self, path):
        self.path = path
        self.start = 0

    def lines(self):
        if not os.path.exists(self.path):
            return []
        with open(self.path, encoding="utf-8") as f:
            out = []
            for line in f:
                parts = line.rstrip("\n").split("\t", 2)
                if len(parts) == 3 and parts[1] == "text":
                    out.append((float(parts[0]), parts[2]))
            return out

    def mark(self):
        self.start = len(self.lines())

    def since(self):
        return [text for _, text in self.lines()[self.start:]]

    def quiet(self, seconds=1.0, limit=20):
        """Until nothing new was said for `seconds`."""
        deadline = time.monotonic() + limit
        count = -1
        last_change = time.monotonic()
        while time.monotonic() < deadline:
            n = len(self.lines())
            if n != count:
                count, last_change = n, time.monotonic()
            elif time.monotonic() - last_change >= seconds:
                return
            time.sleep(0.1)


def squash(text):
    """Orca's wording aside: lower case, no punctuation, single blanks."""
    return " ".join(re.sub(r"[^\w€]+", " ", text.lower()).split())


class Player:
    """Plays by the keyboard, going by what was said."""

    def __init__(self, env, speech, transcript):
        self.env = env
        self.speech = speech
        self.transcript = transcript

    def keys(self, *keys):
        for k in keys:
            subprocess.run(["xdotool", "key", k], env=self.env, check=True, timeout=30)
            time.sleep(0.15)

    def tab_to(self, wanted, back=False, most=25):
        """Tab (or Shift+Tab) until Orca names an element that matches `wanted`."""
        pattern = re.compile(wanted)
        for _ in range(most):
            self.speech.mark()
            self.keys("shift+Tab" if back else "Tab")
            said = wait_for(lambda: self.speech.since(), 10)
            self.speech.quiet(0.4, 5)
            said = self.speech.since()
            self.transcript.append(("Tab", said))
            if any(pattern.search(squash(s)) for s in said[:3]):
                return said
        raise StepFailed(f"no element named {wanted!r} within {most} Tabs")

    def step(self, name, keys, hear, once=(), never=(), seconds=30, walls=True):
        """Presses the keys, then waits until every fact of `hear` was said, in that order.

        hear   patterns that must be said, in order; like the two below, they are read
               in the speech squashed (lower case, no punctuation, single blanks)
        once   patterns that must be said no more than once
        never  patterns that must not be said
        """
        self.speech.mark()
        self.keys(*keys)
        wanted = [re.compile(h) for h in hear]

        def heard_all():
            text = " | ".join(squash(s) for s in self.speech.since())
            at = 0
            for w in wanted:
                m = w.search(text, at)
                if not m:
                    return False
                at = m.end()
            return True
        wait_for(heard_all, seconds, 0.2)
        self.speech.quiet(1.0, seconds)
        said = self.speech.since()
        self.transcript.append((name, said))
        faults = []
        if not heard_all():
            text = " | ".join(squash(s) for s in said)
            missing = [h for h, w in zip(hear, wanted) if not w.search(text)]
            faults.append(f"not heard (or not in this order): {missing or hear}")
        for o in once:
            n = sum(len(re.findall(o, squash(s))) for s in said)
            if n > 1:
                faults.append(f"said {n} times: {o!r}")
        for n in never:
            if any(re.search(n, squash(s)) for s in said):
                faults.append(f"said, and should not be: {n!r}")
        if walls:
            long = [s for s in said if len(s) > WALL]
            if long:
                faults.append(f"a wall of {len(long[0])} characters: {long[0][:80]!r}...")
        if faults:
            raise StepFailed(f"step {name!r}: " + "; ".join(faults) + "\n  heard: " +
                             "\n         ".join(said))
        return said


def make_locale(work):
    """fr_FR.UTF-8 in a folder of the test's own (LOCPATH), made once: no root needed."""
    folder = os.path.join(work, "locale")
    target = os.path.join(folder, "fr_FR.UTF-8")
    if not os.path.exists(os.path.join(target, "LC_MESSAGES")):
        os.makedirs(folder, exist_ok=True)
        done = subprocess.run(["localedef", "-i", "fr_FR", "-f", "UTF-8", target],
                              capture_output=True, text=True)
        if not os.path.exists(os.path.join(target, "LC_MESSAGES")):
            raise RuntimeError("localedef could not make fr_FR.UTF-8: " + done.stderr)
    return folder


class Session:
    """The X server, the buses, the speech server and Orca, started once for every game."""

    def __init__(self, game_program, work):
        self.program = game_program
        self.work = work
        shutil.rmtree(os.path.join(work, "run"), ignore_errors=True)
        for d in ("run", "home", "prefs", "config/speech-dispatcher", "jeu", "cache"):
            shutil.rmtree(os.path.join(work, d), ignore_errors=True)
            os.makedirs(os.path.join(work, d), mode=0o700)
        self.speech_path = os.path.join(work, "speech.txt")
        if os.path.exists(self.speech_path):
            os.remove(self.speech_path)
        locale = make_locale(work)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("LC_ALL", "LC_MESSAGES", "PULSE_SERVER", "DISPLAY",
                                 "SPEECHD_ADDRESS", "XDG_CONFIG_DIRS")}
        self.env.update(
            QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=os.path.join(work, "run"),
            HOME=os.path.join(work, "home"), XDG_CONFIG_HOME=os.path.join(work, "config"),
            XDG_CACHE_HOME=os.path.join(work, "cache"),
            LANG="fr_FR.UTF-8", LANGUAGE="fr", LOCPATH=locale,
            # The layout's own size: what the steps below expect of the screen.
            VELISTRA_ECHELLE="1",
            # Tests only: the browser refuses root with its sandbox on.
            QTWEBENGINE_DISABLE_SANDBOX="1",
            # No sound server: the game plays its voices to none.
            PULSE_SERVER=f"unix:{work}/aucun-serveur",
            VELISTRA_SPEECH_FILE=self.speech_path)
        with open(os.path.join(work, "config/speech-dispatcher/speechd.conf"), "w") as f:
            f.write(f'AddModule "fichier" "{SPEECH_MODULE}" ""\n'
                    'DefaultModule fichier\nDefaultLanguage "fr"\n')
        profile = dict(ORCA_SETTINGS, profile=["Default", "default"], pronunciations={},
                       keybindings={})
        with open(os.path.join(work, "prefs/user-settings.conf"), "w") as f:
            json.dump({"general": dict(ORCA_SETTINGS), "profiles": {"default": profile},
                       "pronunciations": {}, "keybindings": {}}, f)
        services.start_xvfb(work, self.env)
        services.start_buses(work, self.env)
        self.log("speech-dispatcher", ["speech-dispatcher", "-s", "-t", "0", "-C",
                                       os.path.join(work, "config/speech-dispatcher")])
        socket = os.path.join(work, "run/speech-dispatcher/speechd.sock")
        if not wait_for(lambda: os.path.exists(socket), 20):
            raise RuntimeError("speech-dispatcher did not start")
        self.speech = Speech(self.speech_path)
        self.log("orca", ["orca", "-u", os.path.join(work, "prefs"),
                          "--debug-file", os.path.join(work, "orca-debug.txt")])
        if not wait_for(lambda: any("activé" in t or "enabled" in t
                                    for _, t in self.speech.lines()), 60, 0.2):
            raise RuntimeError("Orca said nothing within 60 s")
        self.game = None

    def log(self, name, command):
        return subprocess.Popen(command, env=self.env, cwd=os.path.join(self.work, "jeu"),
                                stdout=open(os.path.join(self.work, name + ".log"), "ab"),
                                stderr=subprocess.STDOUT)

    def start_game(self, draws, *cash):
        path = os.path.join(self.work, "tirages.txt")
        with open(path, "w") as f:
            f.write("\n".join(draws) + "\n")
        self.speech.mark()
        self.game = self.log("game", [self.program, path, *cash])

    def game_status(self, seconds):
        try:
            return self.game.wait(seconds)
        except subprocess.TimeoutExpired:
            return None


# The squares a quick deal gives away, by the layout of the board (the others are the
# start, taxes, cards, jail and the free parking).
FOR_SALE = [1, 3, 5, 6, 8, 9, 11, 12, 13, 14, 15, 16, 18, 19, 21, 23, 24, 25, 26, 27, 28,
            29, 31, 32, 34, 35, 37, 39]


def dice(a, b):
    return [f"d {a}", f"d {b}"]


def first_game(s, p):
    """Three players: a purchase, a rent, a Chance card that jails, a visit to the jail,
    an offer let go, a turn in jail, the Community Chest card that asks a question, the
    help, the web window, and the quit question answered No then Yes."""
    s.start_game([
        *dice(1, 2),                 # player 1 to Rue LECOURBE, bought
        *dice(1, 2),                 # player 2 there too: the rent
        *dice(3, 4), "c 6",          # player 3 to CHANCE: jail
        *dice(3, 4),                 # player 1 to the jail, visiting
        *dice(2, 3),                 # player 2 to Rue de COURCELLES, not bought
        # player 3 in jail: no throw
        *dice(3, 4), "c 0", "c 5",   # player 1 to the Community Chest: the question, Yes
    ])
    p.step("the game shows", [], ["ajouter 1 joueur", "4 joueurs max"], seconds=90)
    p.step("a player added", ["space"], ["3 joueurs"], walls=False)

    p.tab_to(r"^dé \d")
    p.step("player 1 throws", ["space"], [
        r"joueur 1 1 et 2 3 rue lecourbe 60 euro",
        r"joueur 1 achat du terrain rue lecourbe 60 euro",
        r"à toi de jouer joueur 2",
    ], once=[r"1 et 2", r"achat du terrain"], never=["jeu gratuit", "cadre"])
    p.tab_to(r"billet de 50 euro")
    p.step("a note of 50 laid", ["space"], [r"tapis 50 euro"], once=[r"tapis"])
    p.tab_to(r"billet de 10 euro", back=True)
    p.step("a note of 10 laid: bought", ["space"], [
        r"rue lecourbe acheté par le joueur n 1",
        r"dé \d",
    ], once=[r"acheté"], never=["jeu gratuit"])

    p.step("player 2 throws: the rent", ["space"], [
        r"joueur 2 1 et 2 3 rue lecourbe au joueur 1",
        r"ne pars pas sans me payer le loyer",
        r"loyer 12 euro à payer au joueur 1 par le joueur 2",
        r"billet de",
    ], once=[r"1 et 2", r"à payer"], never=["jeu gratuit"])
    p.tab_to(r"billet de 10 euro")
    p.step("a note of 10 laid", ["space"], [r"tapis 10 euro"])
    p.tab_to(r"billet de 2 euro")
    p.step("a note of 2 laid: the rent paid", ["space"], [
        r"loyer rue lecourbe payé par joueur 2", r"dé \d"], once=[r"payé"])

    p.step("player 3 throws: a Chance card, to jail", ["space"], [
        r"joueur 3 3 et 4 7 chance",
        r"carte chance vas en prison sans passer par la case départ",
        r"vas en prison",
        r"à toi de jouer joueur 1",
    ], once=[r"3 et 4", r"carte chance"])
    p.step("player 1 visits the jail", ["space"], [
        r"joueur 1 3 et 4 7 prison simple visite",
        r"prison simple visite",
        r"à toi de jouer joueur 2",
    ], once=[r"3 et 4"])
    p.step("player 2 is offered a square", ["space"], [
        r"joueur 2 2 et 3 5 rue de courcelles 100 euro",
        r"joueur 2 achat du terrain rue de courcelles 100 euro",
        r"à toi de jouer joueur 3",
    ])
    p.step("player 3 in jail: the offer let go", ["space"], [
        r"joueur 3 en prison pour encore 3 tour",
        r"à toi de jouer joueur 1",
    ], never=[r"achat"])
    p.step("player 1: the card that asks", ["space"], [
        r"joueur 1 3 et 4 7 caisse de communauté",
        r"carte caisse de communauté payes 100 euro ou tires une carte chance",
        r"paye 100 euro ou tire une carte de chance",
        r"veux tu tirer une carte de chance",
        r"non",
    ])
    p.tab_to(r"^oui", back=True)
    p.step("Yes: a Chance card instead", ["space"], [
        r"carte chance ton épargne te rapporte 5 euro",
    ])

    p.tab_to(r"^aide")
    p.step("the help", ["space"], [
        r"ce jeu peut être jouer de 2 à 4 joueurs",
        r"pour acheter un terrain ou payer un loyer",
    ], walls=False)
    p.tab_to(r"connection à jeu velistra")
    p.step("the web window", ["Return"], [r"velistra", r"jeu velistra"], seconds=90)
    # Round its elements: each one named, none a bare role.
    for _ in range(6):
        said = p.tab_to(r"\w")
        bare = [t for t in said if squash(t) in ("bouton", "barre d outils", "cadre", "panneau")]
        if bare:
            raise StepFailed(f"the web window: an element without a name: {said}")
    # Back to the board, as the window manager's keys would.
    subprocess.run(["xdotool", "search", "--name", "^Velistra multimédia$", "windowfocus"],
                   env=s.env, check=True, timeout=30)

    p.tab_to(r"quitter le jeu")
    p.step("the quit question", ["space"], [
        r"démonstration gratuite velistra", r"veux tu quitter le jeu", r"non"])
    p.step("No: the game goes on", ["space"], [r"quitter le jeu"])
    p.step("the quit question again", ["space"], [r"veux tu quitter le jeu", r"non"])
    p.tab_to(r"^oui", back=True)
    p.keys("space")
    status = s.game_status(30)
    if status != 0:
        raise StepFailed(f"Yes to the quit question: the game ended with {status}")


def second_game(s, p):
    """Two players near the end, the second with 100 Euro: the quick deal, a tax paid,
    a tax that bankrupts."""
    owners = [(0.25 if FOR_SALE.index(i) % 2 == 0 else 0.75) if i in FOR_SALE else 0.5
              for i in range(1, 40)]
    s.start_game([*map(str, owners), *dice(1, 3), *dice(1, 3)], "2=100")
    p.step("the game shows", [], ["ajouter 1 joueur"], seconds=90)
    p.tab_to(r"distribution aléatoire")
    p.step("the quick deal", ["space"], [
        r"terrains distribués joueur 1 14 terrains joueur 2 14 terrains"])
    p.tab_to(r"^dé \d")
    p.step("player 1 pays the tax", ["space"], [
        r"joueur 1 1 et 3 4 impôt revenu 200 euro", r"impôt 200 euro",
        r"à toi de jouer joueur 2"])
    p.step("player 2 cannot pay it", ["space"], [
        r"joueur 2 1 et 3 4 impôt revenu 200 euro",
        r"le joueur 2 ne peut plus payer", r"ok"])
    p.step("bankrupt", ["space"], [r"impôt 200 euro|dé \d"])
    p.tab_to(r"quitter le jeu")
    p.step("the quit question", ["space"], [r"veux tu quitter le jeu"])
    p.tab_to(r"^oui", back=True)
    p.keys("space")
    status = s.game_status(30)
    if status != 0:
        raise StepFailed(f"Yes to the quit question: the game ended with {status}")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    services.own_process_group()
    program, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(work, exist_ok=True)
    transcript = []
    started = time.monotonic()
    try:
        s = Session(program, work)
        p = Player(s.env, s.speech, transcript)
        first_game(s, p)
        second_game(s, p)
        print(f"orca_game: every step heard, {time.monotonic() - started:.0f} s")
        return 0
    except Exception as e:  # noqa: BLE001 - a failure of any kind fails the test
        print(f"orca_game: {e}", file=sys.stderr)
        if not isinstance(e, StepFailed):
            traceback.print_exc()
        return 1
    finally:
        with open(os.path.join(work, "transcript.txt"), "w", encoding="utf-8") as f:
            for name, said in transcript:
                f.write(f"## {name}\n" + "".join(f"  {t}\n" for t in said))
        services.stop_everything()


if __name__ == "__main__":
    sys.exit(main())
