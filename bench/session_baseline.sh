#!/bin/sh
# The file operations of the session benchmark's scripted session, done
# the way the old program had them done: every command line that it handed
# to the command interpreter is one process here (cp, rm, ls, mkdir, mv),
# while what it did itself (look for a file, write a small record) is done
# by the shell itself. Run in the FS5 root; the add-ons are in place.
# It flushes nothing, unless DURABLE is set (below).
set -u
# With DURABLE set, each command line that changes the disk is followed by
# `sync -f`, as a script that keeps every change over a power cut would.
changed() {
  "$@"
  status=$?
  [ -z "${DURABLE:-}" ] || /bin/sync -f .
  return $status
}
root=$(pwd)
np="$root/NEWFILES/NEWPANEL"
ac="$root/NEWFILES/AIRCRAFT"
home="$root/NEWFILES/SPDATA"

# First-run setup: the folders, two records, 23 backups.
changed /bin/mkdir -p "$home"
printf 'A 0 Default\r\n&' > "$home/PLANE.DAT"
printf '&\r\n' > "$home/AIRCRAFT.DAT"
cd "$home"
for f in panels/cesn_s.pnl panels/schw_s.pnl panels/lear_s.pnl panels/sopw_s.pnl \
         panels/recip1_s.pnl panels/recip2_s.pnl panels/recip3_s.pnl panels/recip4_s.pnl \
         panels/jet1_s.pnl panels/jet2_s.pnl panels/jet3_s.pnl panels/jet4_s.pnl \
         panels/lr_ghead.pix panels/t_attit.pix panels/t_attit2.pix panels/r_attit2.pix \
         panels/r_sattit.pix texture/camel.pan texture/cessna.pan texture/lear.pan \
         texture/sg232.pan sound/prop.wav sound/jet1.wav; do
  changed /bin/cp "$root/$f" "$home/$(basename "$f").bak"
done
for n in 01 02 03 04 05 06 07 08 09 10; do changed /bin/mkdir -p "$np/PANEL_$n" "$ac/PLANE_$n"; done
changed /bin/mkdir -p "$root/NEWFILES/SOUND_J" "$root/NEWFILES/SOUND_P"

# The first visit to the panels lists the panel folders.
/bin/ls "$np" > "$home/DIRLIST.LST"
for type in cesn_s schw_s lear_s sopw_s recip1_s recip2_s recip3_s recip4_s \
            jet1_s jet2_s jet3_s jet4_s; do
  # Installation of panel_01 for this type.
  cd "$np/PANEL_01"
  for kind in bin gau icn pcx pix; do
    /bin/ls ./*.$kind > /dev/null 2>&1 && changed /bin/cp ./*.$kind "$root/panels/"
  done
  /bin/ls ./*.stn > /dev/null 2>&1 && changed /bin/cp ./*.stn "$root/pilots/"
  /bin/ls ./*.pan > /dev/null 2>&1 && changed /bin/cp ./*.pan "$root/texture/"
  changed /bin/cp SAMPLE.PNL tmp.pnl
  changed /bin/cp tmp.pnl "$home/"
  changed /bin/rm tmp.pnl
  cd "$home"
  changed /bin/mv tmp.pnl "$type.pnl"
  changed /bin/cp ./*.pnl "$root/panels/"
  changed /bin/rm ./*.pnl
  printf 'A 1 SAMPLE.PNL\r\n&' > "$home/PLANE.TMP"
  changed /bin/cp "$home/PLANE.TMP" "$home/PLANE.DAT"
done
for type in cesn_s schw_s lear_s sopw_s recip1_s recip2_s recip3_s recip4_s \
            jet1_s jet2_s jet3_s jet4_s; do
  # Restore: the type's own panel back; the last one takes the files out.
  cd "$home"
  /bin/ls ./*.pnl > /dev/null 2>&1 && changed /bin/rm ./*.pnl
  changed /bin/cp "$type.pnl.bak" "$type.pnl"
  changed /bin/cp ./*.pnl "$root/panels/"
  changed /bin/rm ./*.pnl
  printf 'A 0 Default\r\n&' > "$home/PLANE.TMP"
  changed /bin/cp "$home/PLANE.TMP" "$home/PLANE.DAT"
done
cd "$root/panels"
for f in "$np"/PANEL_01/*; do
  name=$(basename "$f")
  case "$name" in *.PNL) ;; *) [ -e "$name" ] && changed rm -f "$name" ;; esac
done

# Ten aircraft in and out: the folder listing, then each slot's two copies
# and its record, then each slot's removal and its record.
/bin/ls "$ac" > "$home/DIRLIST.LST"
for n in 01 02 03 04 05 06 07 08 09 10; do
  cd "$ac/PLANE_$n"
  /bin/ls ./*.AIR > /dev/null 2>&1 && changed /bin/cp ./*.AIR "$root/pilots/"
  /bin/ls ./*.?AF > /dev/null 2>&1 && changed /bin/cp ./*.?AF "$root/texture/"
  printf '&\r\nX\r\n&\r\n' > "$home/AIRCRAFT.TMP"
  changed /bin/cp "$home/AIRCRAFT.TMP" "$home/AIRCRAFT.DAT"
done
for n in 01 02 03 04 05 06 07 08 09 10; do
  cd "$root/pilots"
  for f in "$ac/PLANE_$n"/*.AIR; do changed rm -f "$(basename "$f")"; done
  cd "$root/texture"
  for f in "$ac/PLANE_$n"/*.?AF; do changed rm -f "$(basename "$f")"; done
  printf '&\r\n-\r\n&\r\n' > "$home/AIRCRAFT.TMP"
  changed /bin/cp "$home/AIRCRAFT.TMP" "$home/AIRCRAFT.DAT"
done

# Both sounds in, then both back from their backups.
for kind in SOUND_P:prop SOUND_J:jet1; do
  folder=${kind%%:*}; sound=${kind##*:}
  cd "$root/NEWFILES/$folder"
  /bin/ls > "$home/SOUND.LST"
  read -r first < "$home/SOUND.LST"
  changed /bin/cp "$first" TEMP.WAV
  changed /bin/cp TEMP.WAV "$root/sound/$sound.wav"
  changed /bin/rm TEMP.WAV
  changed /bin/rm "$home/SOUND.LST"
done
changed /bin/cp "$home/prop.wav.bak" "$root/sound/prop.wav"
changed /bin/cp "$home/jet1.wav.bak" "$root/sound/jet1.wav"
