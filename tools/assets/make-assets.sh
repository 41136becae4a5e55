#!/bin/sh
# Makes the pictures (assets/) and sounds (sound/) that ship with the
# application, from material Debian ships: the Noto colour emoji font
# (fonts-noto-color-emoji), drawn by a small Qt tool, and tones made with sox
# and encoded with lame. Run it from anywhere; commit what it writes.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${TOLVINAR_ASSETS_BUILD:-$root/build-assets}
emoji=${EMOJI_FONT:-/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tolvinar-assets" "$emoji" "$root/assets"

# Sounds: short plucked tones, mono, small.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tone() { # name seconds note [gain]
    sox -R -n -r 44100 -c 1 -b 16 "$tmp/$1.wav" synth "$2" pluck "$3" fade 0 "$2" 0.03 gain "${4:--3}"
}
encode() { # wav mp3
    lame --quiet -m m -b 64 --noreplaygain -t "$1" "$2"
}
mkdir -p "$root/sound"

# A rising arpeggio for an announcement.
tone w1 0.11 C5; tone w2 0.11 E5; tone w3 0.11 G5; tone w4 0.35 C6
sox "$tmp/w1.wav" "$tmp/w2.wav" "$tmp/w3.wav" "$tmp/w4.wav" "$tmp/win.wav"
encode "$tmp/win.wav" "$root/sound/win.mp3"

# A tile moves into the answer: one bright tick.
tone sec 0.09 A5
encode "$tmp/sec.wav" "$root/sound/sec.mp3"

# A tile goes back: two falling notes.
tone g1 0.07 E5; tone g2 0.1 A4
sox "$tmp/g1.wav" "$tmp/g2.wav" "$tmp/geri.wav"
encode "$tmp/geri.wav" "$root/sound/geri.mp3"
