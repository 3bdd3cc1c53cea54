#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Stands in for the web program: says it started (unless FAUX_WEB_ECHEC gives the status it
# ends with at once), notes how it was started and each line from the game, and answers
# each "ouvrir" with the lines in FAUX_WEB_REPONSE.
log=$FAUX_WEB_JOURNAL
if [ -n "$FAUX_WEB_ECHEC" ]; then
  echo "demarre $$ avec $# arguments" >>"$log"
  [ "$FAUX_WEB_ECHEC" = crash ] && kill -SEGV $$
  exit "$FAUX_WEB_ECHEC"
fi
echo prete
echo "demarre $$ avec $# arguments" >>"$log"
while IFS= read -r ligne; do
  printf '%s\n' "$ligne" >>"$log"
  case $ligne in
  ouvrir*) [ -n "$FAUX_WEB_REPONSE" ] && printf '%b' "$FAUX_WEB_REPONSE" ;;
  esac
done
echo "fin $$" >>"$log"
