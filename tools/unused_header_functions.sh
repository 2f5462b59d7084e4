#!/usr/bin/env bash
# Lists the functions defined in the libraries' headers (inline functions,
# templates, members defined in a class body) whose name nothing else in the
# tree uses: no source of the libraries, the program, a test, a benchmark, a
# fuzz target or a tool names it beyond its own definitions and declarations.
# The linker cannot tell these (an inline function nobody calls is never
# compiled), so the tree's text is read instead: a name counts as used when it
# occurs, outside comments, more often than it is defined or declared.
# Exits 1 when it finds one.
#   bash tools/unused_header_functions.sh [TREE]   (default: this repository)
set -euo pipefail
export LC_ALL=C
root=${1:-"$(dirname "$0")/.."}
cd "$root"

libraries=()
for d in platform grid macro jobsheet webclient edittools app res; do
  [ -d "$d" ] && libraries+=("$d")
done
[ ${#libraries[@]} -eq 0 ] && { echo "unused header functions: no library folder in $root"; exit 2; }

sources=$(mktemp); tags=$(mktemp)
trap 'rm -f "$sources" "$tags"' EXIT
find . -type d \( -name 'build*' -o -name '.git' \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
  sed 's|^\./||' | sort >"$sources"

# Definitions and declarations of every function in the tree: name, file, line,
# kind (ctags takes a static_assert for a declaration: those lines are uses).
ctags -f - --languages=C++ --langmap=C++:+.h --kinds-C++=fp --fields=+nK -L "$sources" |
  awk -F'\t' '$3 !~ /static_assert\(/ { line = ""; kind = ""
                for (i = 4; i <= NF; ++i) {
                  if ($i ~ /^line:/) line = substr($i, 6)
                  else if ($i !~ /:/) kind = $i
                }
                print $1 "\t" $2 "\t" line "\t" kind }' >"$tags"

# Occurrences of each name outside comments, then the header definitions of the
# libraries whose name occurs no more often than it is defined or declared.
# Operators, destructors and lambdas are left out: they are used without a name.
pattern=$(IFS='|'; echo "^(${libraries[*]})/")
awk -F'\t' -v libs="$pattern" '
  FNR == 1 { inBlock = 0 }
  FILENAME != tagsFile {
    line = $0
    out = ""
    while (line != "") {
      if (inBlock) {
        end = index(line, "*/")
        if (!end) { line = ""; break }
        line = substr(line, end + 2); inBlock = 0
        continue
      }
      slash = index(line, "//"); block = index(line, "/*")
      if (block && (!slash || block < slash)) {
        out = out substr(line, 1, block - 1) " "; line = substr(line, block + 2); inBlock = 1
      } else {
        if (slash) line = substr(line, 1, slash - 1)
        out = out line; line = ""
      }
    }
    n = split(out, words, /[^A-Za-z0-9_]+/)
    for (i = 1; i <= n; ++i) if (words[i] != "") ++uses[words[i]]
    next
  }
  { ++named[$1]
    if ($4 == "function" && $2 ~ /\.h$/ && $2 ~ libs && $1 !~ /^(operator|~|__anon)/) defs[$1] = defs[$1] $2 ":" $3 " " }
  END {
    for (name in defs) {
      if (uses[name] <= named[name]) {
        n = split(defs[name], places, " ")
        for (i = 1; i <= n; ++i) if (places[i] != "") print places[i] " " name
      }
    }
  }
' tagsFile="$tags" $(cat "$sources") "$tags" | sort >"$tags.unused"
trap 'rm -f "$sources" "$tags" "$tags.unused"' EXIT

if [ -s "$tags.unused" ]; then
  echo "unused header functions:"
  sed 's/^/  /' "$tags.unused"
  exit 1
fi
echo "unused header functions: none"
