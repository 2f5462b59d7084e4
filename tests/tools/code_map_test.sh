#!/usr/bin/env bash
# docs/code-map.md names only what the tree holds. Every span in backticks is
# a path (a file or folder of the tree, or a pattern that matches one; a bare
# "name/" is a folder of that name anywhere), or a name: a function, type,
# member, variable, enumerator or namespace the sources define or declare
# outside comments (read with ctags; "A::B" is B inside A, "a.b" each part),
# or a library or CTest test of the CMake files. In the table of the main
# dialog's files, each name of a row (outside parentheses) is defined in that
# row's files. Each
# link of the page leads to a page that exists. A span in double quotes is a
# text, not a name. Exits 1, naming each line, when one does not hold.
#   bash tests/tools/code_map_test.sh [TREE]
set -euo pipefail
export LC_ALL=C
root=${1:-"$(cd "$(dirname "$0")/../.." && pwd)"}
cd "$root"
map=docs/code-map.md
[ -f "$map" ] || { echo "code map: no $map in $root" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each tag as name, file, kind and scope ("WatchedInput::Run"; empty for none).
find . -type d \( -name 'build*' -o -name '.git' \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
  sed 's|^\./||' | sort >"$work/sources"
ctags -f - --languages=C++ --langmap=C++:+.h --kinds-C++=+px --fields=+KsZ -L "$work/sources" |
  awk -F'\t' '{ kind = ""; scope = ""
                for (i = 4; i <= NF; ++i) {
                  if ($i ~ /^scope:/) { scope = $i; sub(/^scope:[a-z]+:/, "", scope) }
                  else if ($i !~ /:/) kind = $i
                }
                print $1 "\t" $2 "\t" kind "\t" scope }' >"$work/tags"
cut -f1 "$work/tags" | sort -u >"$work/names"

# The libraries, their test programs and the CTest tests the CMake files make.
find . -type d \( -name 'build*' -o -name '.git' \) -prune -o -type f \( -name CMakeLists.txt -o -name '*.cmake' \) -print |
  xargs sed -n -e 's/.*tabro_layer(\([A-Za-z0-9_]*\).*/\1\n\1_tests/p' -e 's/.*add_test(NAME \([A-Za-z0-9_]*\).*/\1/p' |
  sort -u >"$work/cmake_names"

# The spans and links of the page, one a line: "L line target", "P line path",
# "N line span name files" (files: the patterns of the row's first cell when
# the span names a member in the main dialog's table) or "X line span".
awk '
  function spans(text, out,   n, rest, at) {
    n = 0; rest = text
    while ((at = index(rest, "`")) > 0) {
      rest = substr(rest, at + 1)
      at = index(rest, "`")
      if (at == 0) break
      out[++n] = substr(rest, 1, at - 1)
      rest = substr(rest, at + 1)
    }
    return n
  }
  {
    rest = $0
    while (match(rest, /\]\([^)]*\)/)) {
      target = substr(rest, RSTART + 2, RLENGTH - 3)
      sub(/#.*/, "", target)
      if (target != "" && target !~ /:\/\//) print "L\t" NR "\t" target
      rest = substr(rest, RSTART + RLENGTH)
    }
    files = ""; body = $0
    if ($0 ~ /^\|/) {
      split($0, cell, "|")
      if (cell[2] ~ /`[^`]*\.cpp`/) {
        n = spans(cell[2], first)
        for (i = 1; i <= n; ++i) files = files " " first[i]
        body = substr($0, length(cell[2]) + 3)
        # What a row says in parentheses may name things defined elsewhere.
        while (gsub(/\([^()]*\)/, "", body) > 0) {}
      }
    }
    n = spans($0, all)
    for (i = 1; i <= n; ++i) {
      s = all[i]
      if (s ~ /^"/) continue
      if (s ~ /\// || s ~ /\.(h|cpp|cmake|txt|sh|md|json|png|svg|desktop)$/) { print "P\t" NR "\t" s; continue }
      name = s; sub(/\(\)$/, "", name); sub(/[&*]$/, "", name)
      if (name !~ /^[A-Za-z_][A-Za-z0-9_]*((::|\.)[A-Za-z_][A-Za-z0-9_]*)*$/) { print "X\t" NR "\t" s; continue }
      print "N\t" NR "\t" s "\t" name "\t" (files != "" && index(body, "`" s "`") ? files : "")
    }
  }' "$map" >"$work/spans"

# Folders of the tree, for a bare "name/".
find . -path ./.git -prune -o -path './build*' -prune -o -type d -print | sed 's|.*/||' | sort -u >"$work/folders"

failures=0
fail() {
  echo "code map: $map:$1: $2" >&2
  failures=$((failures + 1))
}

# Whether a path or pattern of the tree matches a file or folder.
path_exists() {
  local p=$1 match
  if [[ $p =~ ^[A-Za-z0-9_.-]+/$ ]]; then
    grep -qxF -- "${p%/}" "$work/folders"
    return
  fi
  for match in $p; do
    [ -e "$match" ] && return 0
  done
  return 1
}

: >"$work/names_to_check"
while IFS=$'\t' read -r what at span name patterns; do
  case $what in
    L) [ -e "docs/$span" ] || fail "$at" "the link ($span) leads to no page" ;;
    P) path_exists "$span" || fail "$at" "\`$span\` is no file or folder of the tree" ;;
    X) fail "$at" "\`$span\` is neither a path nor a name" ;;
    N)
      files=""
      for pattern in $patterns; do
        for f in $pattern; do [ -f "$f" ] && files="$files $f"; done
      done
      printf '%s\t%s\t%s\t%s\n' "$at" "$span" "$name" "$files" >>"$work/names_to_check" ;;
  esac
done <"$work/spans"

# A name is a tag ("A::B": B with a scope that ends in A; "a.b": each part) or
# a CMake name; in a row of the main dialog's table it is also defined (not
# only declared) in one of the row's files.
awk -F'\t' -v map="$map" '
  FILENAME == ARGV[1] { cmake[$1] = 1; next }
  FILENAME == ARGV[2] {
    tag[$1] = 1
    scoped[$1 "\t" $4] = 1
    n = split($4, part, "::")
    for (i = 2; i <= n; ++i) {
      tail = part[i]
      for (j = i + 1; j <= n; ++j) tail = tail "::" part[j]
      scoped[$1 "\t" tail] = 1
    }
    if ($3 != "prototype" && $3 != "externvar") definedIn[$1 "\t" $2] = 1
    next
  }
  {
    name = $3; ok = 1
    if (index(name, "::")) {
      inner = name; sub(/.*::/, "", inner)
      outer = substr(name, 1, length(name) - length(inner) - 2)
      ok = (inner "\t" outer) in scoped
    } else {
      n = split(name, part, ".")
      for (i = 1; i <= n; ++i) if (!(part[i] in tag) && !(part[i] in cmake)) ok = 0
    }
    if (!ok) { printf "code map: %s:%s: `%s` is defined nowhere in the sources\n", map, $1, $2 > "/dev/stderr"; bad++; next }
    if ($4 == "") next
    inner = name; sub(/.*::/, "", inner)
    n = split($4, file, " "); found = 0
    for (i = 1; i <= n; ++i) if ((inner "\t" file[i]) in definedIn) found = 1
    if (!found) { printf "code map: %s:%s: `%s` is not defined in the row'"'"'s files:%s\n", map, $1, $2, $4 > "/dev/stderr"; bad++ }
  }
  END { exit bad > 0 }' "$work/cmake_names" "$work/tags" "$work/names_to_check" || failures=$((failures + 1))

[ "$failures" -eq 0 ] && echo "code map: every name and path stands in the tree"
[ "$failures" -eq 0 ]
