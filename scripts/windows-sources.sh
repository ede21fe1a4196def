#!/usr/bin/env bash
# Fetches the Debian source packages of the Windows build's two libraries, freeglut and OpenAL
# Soft, into the folder given (unpacked, one folder each), and prints each one's version as
# "name version folder". The sources come through apt: a deb-src source is added beside the
# machine's own, on the same mirrors, for the suite each library is taken from (OpenAL Soft from
# the next release, whose 1.24 has the Windows backends this build wants).
set -euo pipefail

dest=${1:?usage: windows-sources.sh FOLDER}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)

# Each library and the suite its source comes from.
libraries=(
  "freeglut bookworm"
  "openal-soft trixie"
)

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
list=/etc/apt/sources.list.d/tarrowby-windows-src.sources

# The machine's own Debian mirrors: the URIs of its deb sources for its own release (deb822 files
# and the one-line form alike), the security archive left out.
mirrors() {
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      [ "$f" = "$list" ] && continue
      # One stanza after another (blank lines between): its types, suites and URIs.
      awk 'function flush() { if (types ~ /(^| )deb( |$)/ && suites ~ /(^| )bookworm( |$)/) print uris
                              types = suites = uris = "" }
           /^[ \t]*$/ { flush(); next }
           /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types) }
           /^Suites:/ { suites = $0; sub(/^Suites:[ \t]*/, "", suites) }
           /^URIs:/ { uris = $0; sub(/^URIs:[ \t]*/, "", uris) }
           END { flush() }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      awk '$1 == "deb" && $0 ~ / bookworm / { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; break } }' "$f"
    done
  } | tr ' ' '\n' | grep -v -e '^$' -e security | sort -u
}

uris=$(mirrors | tr '\n' ' ')
if [ -z "${uris// /}" ]; then
  echo "windows-sources.sh: no Debian mirror found in the apt sources of this machine" >&2
  exit 1
fi
suites=$(printf '%s\n' "${libraries[@]}" | awk '{ print $2 }' | sort -u | tr '\n' ' ')
wanted="Types: deb-src
URIs: ${uris% }
Suites: ${suites% }
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
if [ "$(cat "$list" 2>/dev/null)" != "$wanted" ]; then
  printf '%s\n' "$wanted" | "${SUDO[@]}" tee "$list" >/dev/null
  "${SUDO[@]}" apt-get update -qq
fi

for entry in "${libraries[@]}"; do
  read -r name suite <<<"$entry"
  # The version is the one of the source's .dsc, asked for before anything is downloaded.
  dsc=$(apt-get source --print-uris -qq "$name/$suite" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2; exit }')
  if [ -z "$dsc" ]; then
    echo "windows-sources.sh: apt has no source of $name in $suite" >&2
    exit 1
  fi
  version=${dsc#"${name}_"}
  version=${version%.dsc}
  folder="$dest/$name-${version%-*}"
  if [ ! -f "$folder/.fetched-$version" ]; then
    rm -rf "$folder" "$dest/work-$name"
    mkdir -p "$dest/work-$name"
    # apt's download user must be able to write the folder, or apt warns and downloads as root.
    chmod 777 "$dest/work-$name"
    # apt has checked the files against the archive's signed lists; dpkg-source's own signature
    # check would only warn that the uploader's key is not on this machine.
    (cd "$dest/work-$name" && apt-get source -qq --download-only "$name/$suite" >/dev/null &&
      dpkg-source --no-check -x "$dsc" "$folder" >"$dest/unpack-$name.log" 2>&1) ||
      { cat "$dest/unpack-$name.log" 2>/dev/null; echo "windows-sources.sh: could not fetch $name from $suite" >&2; exit 1; }
    rm -rf "$dest/work-$name" "$dest"/*.orig.tar.* "$dest/unpack-$name.log"
    touch "$folder/.fetched-$version"
  fi
  echo "$name $version $folder"
done
