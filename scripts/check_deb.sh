#!/usr/bin/env bash
# The Debian package on a fresh Debian 12: `apt install` of the .deb in a clean bookworm root, then the
# game started through its installed menu entry, as a normal user, under xvfb-run; a screenshot of the
# screen a few seconds later, then the game is stopped as logging out stops it (SIGTERM).
#
#   scripts/check_deb.sh [DEB] [SHOT.png]
#
# DEB defaults to the package cpack makes of the release build now, SHOT to
# build/release/check_deb.png. Needs root (debootstrap, chroot, mounts) and the Debian mirror; the
# clean root is cached in /var/tmp/block-bastion-bookworm and each run installs into a fresh copy of it.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check_deb.sh: run as root (debootstrap and chroot need it)" >&2; exit 2; }

scripts/setup.sh   # debootstrap, xvfb, ImageMagick, xdotool and xprop on the host
deb="${1:-}"
shot="$(realpath -m "${2:-build/release/check_deb.png}")"
if [ -z "$deb" ]; then  # the package of the tree as it is now
  scripts/build.sh release
  (cd build/release && cpack >/dev/null)
  deb=$(ls -t build/release/block-bastion_*.deb | head -n 1)
fi
deb=$(realpath "$deb")

mirror=http://deb.debian.org/debian
cache=/var/tmp/block-bastion-bookworm
if [ ! -f "$cache/.complete" ]; then
  echo "check_deb.sh: building a clean bookworm root in $cache (once)"
  rm -rf "$cache.new"
  debootstrap --variant=minbase bookworm "$cache.new" "$mirror" >/dev/null
  # The launcher a desktop menu uses (GLib's, as GNOME and Xfce do) is the only thing added.
  cp /etc/resolv.conf "$cache.new/etc/resolv.conf"
  chroot "$cache.new" apt-get update -qq
  chroot "$cache.new" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    libglib2.0-bin >/dev/null
  touch "$cache.new/.complete"
  rm -rf "$cache"
  mv "$cache.new" "$cache"
fi

root=$(mktemp -d /var/tmp/block-bastion-check.XXXXXX)
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"; done
  # Never delete through a mount that is still there (it would reach the host's /dev).
  if findmnt -rn -o TARGET | grep -q "^$root/"; then
    echo "check_deb.sh: $root still has mounts; left in place" >&2
  else
    rm -rf "$root"
  fi
}
trap cleanup EXIT
bind() {
  mkdir -p "$root$2"
  mount "${@:3}" "$1" "$root$2"
  mounts+=("$root$2")
}

echo "check_deb.sh: installing $(basename "$deb") into a copy of the clean root"
cp -a "$cache/." "$root/"
mkdir -p -m 1777 /tmp/.X11-unix
bind proc /proc -t proc
bind /dev /dev --bind
bind tmpfs /dev/shm -t tmpfs
bind /tmp/.X11-unix /tmp/.X11-unix --bind   # the X server's socket, shared with the host's xvfb-run
# Downloaded packages are kept in the cache, so a second run fetches nothing.
bind "$cache/var/cache/apt/archives" /var/cache/apt/archives --bind
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update -qq
in_root apt-get install -y -q "/tmp/$(basename "$deb")" >"$root/tmp/apt.log" 2>&1 || {
  cat "$root/tmp/apt.log"
  echo "check_deb.sh: apt install of the package failed" >&2
  exit 1
}
grep -E '^[0-9]+ upgraded, [0-9]+ newly installed' "$root/tmp/apt.log"
in_root dpkg-query -W -f='installed ${Package} ${Version} (${Installed-Size} KiB)\n' block-bastion
in_root useradd -m -s /bin/bash player

entry=/usr/share/applications/block-bastion.desktop
[ -f "$root$entry" ] || { echo "check_deb.sh: no menu entry at $entry" >&2; exit 1; }
grep -E '^(Exec|Icon)=' "$root$entry"

# Under xvfb-run on the host: the player starts the menu entry with GLib's launcher inside the root, the
# host looks at the screen, then the game is stopped by its process id.
mkdir -p "$(dirname "$shot")"
export root shot entry
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -euo pipefail -c '
  install -o "$(chroot "$root" id -u player)" -m 600 "$XAUTHORITY" "$root/home/player/.Xauthority"
  chroot --userspec=player:player "$root" env -i HOME=/home/player USER=player PATH=/usr/bin:/bin \
    DISPLAY="$DISPLAY" XAUTHORITY=/home/player/.Xauthority LANG=C.UTF-8 gio launch "$entry"
  # The game is the process whose root is this one and whose program is the installed binary.
  game=""
  for _ in $(seq 50); do
    for p in /proc/[0-9]*; do
      if [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] &&
         [ "$(readlink "$p/exe" 2>/dev/null)" = "$root/usr/bin/block-bastion" ]; then
        game=${p#/proc/}
      fi
    done
    [ -n "$game" ] && break
    sleep 0.2
  done
  [ -n "$game" ] || { echo "check_deb.sh: the menu entry started no game" >&2; exit 1; }
  echo "check_deb.sh: the menu entry started /usr/bin/block-bastion as process $game"
  sleep 8
  window=$(xdotool search --name "Block Bastion" | head -n 1)
  [ -n "$window" ] || { echo "check_deb.sh: no \"Block Bastion\" window" >&2; kill "$game"; exit 1; }
  size=$(xdotool getwindowgeometry "$window" | sed -n "s/ *Geometry: //p")
  echo "check_deb.sh: window \"$(xdotool getwindowname "$window")\", $size"
  # The class a dock matches to the entry (StartupWMClass) and the icon the window carries.
  xprop -id "$window" WM_CLASS
  xprop -id "$window" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" ||
    { echo "check_deb.sh: the window has no icon" >&2; kill "$game"; exit 1; }
  import -window root "$shot"
  kill -TERM "$game"
  for _ in $(seq 50); do [ -d "/proc/$game" ] || break; sleep 0.2; done
  if [ -d "/proc/$game" ]; then
    echo "check_deb.sh: the game did not stop on SIGTERM" >&2
    kill -KILL "$game"
    exit 1
  fi
'

# The player's data folder: in the home folder, not under /usr, and written by the game.
data="$root/home/player/.local/share/block-bastion"
[ -f "$data/block-bastion.log" ] || { echo "check_deb.sh: no log in the data folder $data" >&2; exit 1; }
echo "check_deb.sh: data folder /home/player/.local/share/block-bastion: $(ls "$data" | tr '\n' ' ')"
if grep -q '\[error\]' "$data/block-bastion.log"; then
  grep '\[error\]' "$data/block-bastion.log" >&2
  echo "check_deb.sh: the game logged errors" >&2
  exit 1
fi
colours=$(convert "$shot" -format %k info:)
[ "$colours" -gt 50 ] || { echo "check_deb.sh: the screenshot is nearly blank ($colours colours)" >&2; exit 1; }
echo "check_deb.sh: passed; screenshot $shot ($colours colours)"
