#!/usr/bin/env bash
# scripts/debian-mirror against apt configurations of the kinds machines have: one-line lists with
# and without options, deb822 files, a local mirror or proxy after the security suite or another
# vendor's source, disabled and commented-out entries, and no source at all.
# usage: debian_mirror.sh PROJECT_DIR
set -euo pipefail
script=$1/scripts/debian-mirror
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

default=http://deb.debian.org/debian
fails=0
# case NAME EXPECTED, with the files of the case written into $etc beforehand
check() {
  local got
  got=$(bash "$script" "$etc")
  if [ "$got" != "$2" ]; then
    echo "FAIL $1: got '$got', expected '$2'" >&2
    fails=$((fails + 1))
  else
    echo "ok   $1"
  fi
}
fresh() { etc=$work/$1; mkdir -p "$etc/sources.list.d"; }

fresh one-line
cat >"$etc/sources.list" <<'EOF'
# the mirror of this site
deb http://mirror.example.org/debian/ bookworm main
deb http://mirror.example.org/debian-security bookworm-security main
EOF
check "one-line list, trailing slash dropped" http://mirror.example.org/debian

fresh one-line-options
cat >"$etc/sources.list" <<'EOF'
deb-src http://sources-only.example.org/debian bookworm main
deb http://security.debian.org/debian-security bookworm-security main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://ftp.example.net/debian bookworm main contrib
EOF
check "one-line list with options, after deb-src and security lines" http://ftp.example.net/debian

fresh one-line-spaced-options
cat >"$etc/sources.list" <<'EOF'
deb [ arch=amd64 ] http://apt-proxy.local:3142/debian bookworm main
EOF
check "options written with spaces, a proxy with a port" http://apt-proxy.local:3142/debian

fresh deb822
cat >"$etc/sources.list.d/debian.sources" <<'EOF'
Types: deb
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://cache.internal/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://cache.internal/debian-security
Suites: bookworm-security
Components: main
EOF
check "deb822 file with two stanzas" http://cache.internal/debian

fresh deb822-order
cat >"$etc/sources.list.d/a-security.sources" <<'EOF'
Types: deb
URIs: http://security.example.org/debian-security
Suites: bookworm-security
Components: main
EOF
cat >"$etc/sources.list.d/b-vendor.sources" <<'EOF'
Types: deb
URIs: https://vendor.example.com/apt
Suites: nodistro
Components: main
EOF
cat >"$etc/sources.list.d/c-debian.sources" <<'EOF'
types: deb deb-src
uris: https://mirror.one.example/debian https://mirror.two.example/debian
suites: bookworm-updates bookworm
components: main
EOF
check "deb822: security and vendor files first, several URIs, lower-case fields" https://mirror.one.example/debian

fresh deb822-disabled
cat >"$etc/sources.list.d/a-old.sources" <<'EOF'
Enabled: no
Types: deb
URIs: http://old-mirror.example/debian
Suites: bookworm
Components: main

Types: deb-src
URIs: http://src-only.example/debian
Suites: bookworm
Components: main
EOF
cat >"$etc/sources.list.d/b-new.list" <<'EOF'
#deb http://commented.example/debian bookworm main
deb http://new-mirror.example/debian bookworm main
EOF
check "disabled stanza, deb-src-only stanza and a commented line are passed over" http://new-mirror.example/debian

fresh list-before-parts
cat >"$etc/sources.list" <<'EOF'
deb http://from-list.example/debian bookworm main
EOF
cat >"$etc/sources.list.d/debian.sources" <<'EOF'
Types: deb
URIs: http://from-parts.example/debian
Suites: bookworm
Components: main
EOF
check "sources.list comes before sources.list.d" http://from-list.example/debian

fresh parts-in-name-order
cat >"$etc/sources.list.d/10-local.list" <<'EOF'
deb http://local.example/debian bookworm main
EOF
cat >"$etc/sources.list.d/20-debian.sources" <<'EOF'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
EOF
check "the parts in name order, as apt reads them" http://local.example/debian

fresh ignored-files
cat >"$etc/sources.list.d/debian.sources.disabled" <<'EOF'
Types: deb
URIs: http://disabled-file.example/debian
Suites: bookworm
Components: main
EOF
cat >"$etc/sources.list.d/debian.list.save" <<'EOF'
deb http://saved-file.example/debian bookworm main
EOF
check "files apt does not read are passed over" "$default"

fresh other-suites
cat >"$etc/sources.list" <<'EOF'
deb http://mirror.example.org/debian trixie main
deb http://mirror.example.org/debian bookworm-backports main
EOF
check "no bookworm source" "$default"

fresh empty
check "no source lists at all" "$default"

fresh bad-uri
cat >"$etc/sources.list.d/bad.sources" <<'EOF'
Types: deb
URIs: not-a-uri
Suites: bookworm
Components: main
EOF
check "a URIs value that is no URI" "$default"

# With no folder given it reads what apt-config names, and answers with some URI.
got=$(bash "$script")
[[ $got =~ ^[a-z][a-z0-9+.-]*:[^[:space:]]+$ ]] || { echo "FAIL this machine: '$got'" >&2; fails=$((fails + 1)); }

[ "$fails" -eq 0 ] || { echo "$fails case(s) failed" >&2; exit 1; }
echo "every apt configuration gave the right mirror"
