#!/usr/bin/env bash
# Lists the functions defined in the libraries' headers (inline functions,
# templates, members defined in a class body) whose name nothing else in the
# tree uses: no source of the libraries, the program, a test, a benchmark, a
# fuzz target or a tool names it beyond its own definitions and declarations.
# The linker cannot tell these (an inline function nobody calls is never
# compiled), so the tree's text is read instead: a name counts as used when it
# occurs, outside comments, more often than it is defined or declared; a
# member function's name must moreover occur as a member's (see below).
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
trap 'rm -f "$sources" "$tags" "$tags.bases"' EXIT
find . -type d \( -name 'build*' -o -name '.git' \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
  sed 's|^\./||' | sort >"$sources"

# Definitions and declarations of every function in the tree: name, file, line,
# kind, the class it is a member of (empty for none), and whether the line
# names it qualified ("C::name", an out-of-class definition) or as an override.
# ctags takes a static_assert for a declaration: those lines are uses.
ctags -f - --languages=C++ --langmap=C++:+.h --kinds-C++=fp --fields=+nKs -L "$sources" |
  awk -F'\t' '$3 !~ /static_assert\(/ { line = ""; kind = ""; owner = ""
                for (i = 4; i <= NF; ++i) {
                  if ($i ~ /^line:/) line = substr($i, 6)
                  else if ($i ~ /^(class|struct):/) { owner = $i; sub(/^[a-z]+:/, "", owner); sub(/.*::/, "", owner) }
                  else if ($i !~ /:/) kind = $i
                }
                qualified = index($3, "::" $1) ? 1 : 0
                virt = ($3 ~ /(override|virtual|final)/) ? 1 : 0
                print $1 "\t" $2 "\t" line "\t" kind "\t" owner "\t" qualified "\t" virt }' >"$tags"

# The classes each class derives from, for the files a member may be called
# from unqualified: those of its class and of every class derived from it.
ctags -f - --languages=C++ --langmap=C++:+.h --kinds-C++=cs --fields=+i -L "$sources" |
  awk -F'\t' '{ for (i = 4; i <= NF; ++i) if ($i ~ /^inherits:/) print $1 "\t" substr($i, 10) }' >"$tags.bases"

# Occurrences of each name outside comments, then the header definitions of the
# libraries whose name occurs no more often than it is defined or declared.
# Operators, destructors and lambdas are left out: they are used without a name.
# A member function defined in a class body must be used as a member, so that
# a free function or another class's member of the same name does not count
# for it: after ".", "->" or "::" (beyond the out-of-class definitions), or
# unqualified in a file of its own class or of a class derived from it.
# Constructors and overrides keep the plain count: they are called unnamed or
# through their base.
pattern=$(IFS='|'; echo "^(${libraries[*]})/")
awk -F'\t' -v libs="$pattern" '
  FNR == 1 { inBlock = 0 }
  FILENAME == basesFile {
    k = split($2, bases, ",")
    for (j = 1; j <= k; ++j) { base = bases[j]; sub(/<.*/, "", base); sub(/.*::/, "", base); derived[base] = derived[base] " " $1 }
    next
  }
  FILENAME == tagsFile {
    name = $1
    ++named[name]
    if ($5 != "") classFile[$5 SUBSEP $2] = 1
    if ($6) ++qualifiedDefs[name]
    ++tagsIn[$2 SUBSEP name]
    if ($4 == "function" && $2 ~ /\.h$/ && $2 ~ libs && name !~ /^(operator|~|__anon)/) {
      if ($5 != "") memberName[name] = 1
      ++n; defName[n] = name; defPlace[n] = $2 ":" $3; defOwner[n] = $5; defVirtual[n] = $7
    }
    next
  }
  {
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
    rest = out
    lead = ""
    while (match(rest, /[A-Za-z0-9_]+/)) {
      word = substr(rest, RSTART, RLENGTH)
      before = substr(rest, 1, RSTART - 1)
      rest = substr(rest, RSTART + RLENGTH)
      ++uses[word]
      # lead: the text before the first name of a chain A::B::word
      if (before !~ /^[ \t]*::[ \t]*$/) lead = before
      if (word in memberName) {
        sub(/[ \t]+$/, "", before)
        # a call, or a member pointer: not a type of the same name
        if (before ~ /(\.|->|::)$/ && (rest ~ /^[ \t]*\(/ || (before ~ /::$/ && lead ~ /&[ \t]*$/))) ++qualifiedUses[word]
        else if (before ~ /(\.|->|::)$/) continue
        else ++plainUses[FILENAME SUBSEP word]
      }
    }
    next
  }
  END {
    for (i = 1; i <= n; ++i) {
      name = defName[i]; owner = defOwner[i]
      used = uses[name] > named[name]
      if (used && owner != "" && owner != name && !defVirtual[i]) {
        used = qualifiedUses[name] > qualifiedDefs[name]
        family = " " owner " "
        todo = owner
        while (todo != "") {
          k = split(todo, list, " "); todo = ""
          for (j = 1; j <= k; ++j) {
            m = split(derived[list[j]], kids, " ")
            for (c = 1; c <= m; ++c) if (!index(family, " " kids[c] " ")) { family = family kids[c] " "; todo = todo " " kids[c] }
          }
        }
        for (key in classFile) {
          if (used) break
          split(key, parts, SUBSEP)
          if (index(family, " " parts[1] " ") && plainUses[parts[2] SUBSEP name] > tagsIn[parts[2] SUBSEP name]) used = 1
        }
      }
      if (!used) print defPlace[i] " " name
    }
  }
' basesFile="$tags.bases" tagsFile="$tags" "$tags.bases" "$tags" $(cat "$sources") | sort -u >"$tags.unused"
trap 'rm -f "$sources" "$tags" "$tags.bases" "$tags.unused"' EXIT

if [ -s "$tags.unused" ]; then
  echo "unused header functions:"
  sed 's/^/  /' "$tags.unused"
  exit 1
fi
echo "unused header functions: none"
