#!/usr/bin/env bash
# The run and test commands answer --help with their usage and refuse an
# unknown option with it and status 2, in each case before installing or
# building anything. They run from a copy of tools/, with stand-ins for the
# package, build and test tools that only note that they were called. The
# pages name the number of packages the commands install.
set -u
src=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree" "$work/bin"
cp -r "$src/tools" "$work/tree/tools"
for tool in dpkg-query apt-get sudo cmake ctest ninja; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/called"\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
failures=0
# Only a hang passes this bound.
bound=120

# Each case: its name, the script, the expected status, where the usage goes,
# then the arguments.
cases=(
  "run help|run.sh|0|stdout|--help"
  "run short help|run.sh|0|stdout|-h"
  "run help after a file|run.sh|0|stdout|売上.csv|--help"
  "run unknown option|run.sh|2|stderr|売上.csv|--verbose"
  "run lone dash|run.sh|2|stderr|-"
  "test help|test.sh|0|stdout|--help"
  "test unknown option|test.sh|2|stderr|--fast"
  "test stray argument|test.sh|2|stderr|build"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r -a f <<<"$entry"
  name=${f[0]} script=${f[1]} want=${f[2]} where=${f[3]}
  rm -f "$work/called"
  status=0
  (cd "$work" && PATH="$work/bin:$PATH" timeout "$bound" bash "$work/tree/tools/$script" "${f[@]:4}" \
     >"$work/stdout" 2>"$work/stderr") || status=$?
  problem=""
  if [ "$status" -eq 124 ]; then
    problem="did not end within $bound s (waited for its usage and status $want)"
  elif [ "$status" -ne "$want" ]; then
    problem="status $status, not $want"
  fi
  grep -q "^Usage: bash tools/$script" "$work/$where" || problem="$problem; no usage on $where"
  if [ "$where" = stdout ]; then
    [ -s "$work/stderr" ] && problem="$problem; stderr: $(cat "$work/stderr")"
  else
    grep -q "unknown .*${f[-1]}" "$work/stderr" || problem="$problem; the refused argument is not named"
  fi
  [ -e "$work/called" ] && problem="$problem; called: $(tr '\n' ';' <"$work/called")"
  [ -e "$work/tree/build" ] && problem="$problem; made build/"
  if [ -n "$problem" ]; then
    echo "FAILED $name: ${problem#; }" >&2
    failures=$((failures + 1))
  fi
done
# The README and docs/building.md say, before the first command, how many
# packages tools/install-deps.sh installs.
count=$(sed -n '/^packages=(/,/^)/p' "$src/tools/install-deps.sh" | sed '1d;$d' | wc -w)
for page in README.md docs/building.md; do
  if ! grep -q "$count Debian" "$src/$page"; then
    echo "FAILED package count: $page does not say that $count Debian packages are installed" >&2
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "script usage: ok"
[ "$failures" -eq 0 ]
