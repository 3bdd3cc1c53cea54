#!/bin/sh
# Stands in for the web program: notes how it was started and each line from the game,
# and answers each "ouvrir" with the lines in FAUX_WEB_REPONSE.
log=$FAUX_WEB_JOURNAL
echo "demarre $$ avec $# arguments" >>"$log"
while IFS= read -r ligne; do
  printf '%s\n' "$ligne" >>"$log"
  case $ligne in
  ouvrir*) [ -n "$FAUX_WEB_REPONSE" ] && printf '%b' "$FAUX_WEB_REPONSE" ;;
  esac
done
echo "fin $$" >>"$log"
