#!/usr/bin/env bash
# The header half of the dead-code check on small trees: each plants one
# function in a library header, and the check must name it, or pass the tree
# when the function is used.
#
#   unused_header_functions_test.sh CHECK
set -u
check=$1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | header text (grid/planted.h) | user text (tests/grid/user_test.cpp) |
# what the check must print ("" for a clean tree)
cases=(
  "unused inline function|inline int Twice(int v) { return v + v; }|int Other() { return 1; }|grid/planted.h:2 Twice"
  "unused member in a class body|struct Cell { bool IsEmpty() const { return true; } };|int F() { Cell c; return 0; }|grid/planted.h:2 IsEmpty"
  "unused template|template <class T> T Twice(T v) { return v + v; }|int F() { return 1; }|grid/planted.h:2 Twice"
  "named only in a comment|inline int Twice(int v) { return v + v; }|// Twice() was used here once|grid/planted.h:2 Twice"
  "declared and defined, never called|int Twice(int v);\ninline int Twice(int v) { return v + v; }|int F() { return 1; }|grid/planted.h:3 Twice"
  "called from a test|inline int Twice(int v) { return v + v; }|int F() { return Twice(2); }|"
  "used in a static_assert|constexpr bool Fits() { return true; }\nstatic_assert(Fits());|int F() { return 1; }|"
  "used through a member pointer|struct Cell { bool IsEmpty() const { return true; } };|auto p = &Cell::IsEmpty;|"
  "unused member beside a used function of its name|struct Cell { int Value() const { return 1; } };\ninline int Value(int v) { return v; }|int F() { return Value(2); }|grid/planted.h:2 Value"
  "unused member beside a type of its name|struct Cell { int State() const { return 1; } };|struct Box { enum State { kOpen }; };\nBox::State F() { return Box::kOpen; }|grid/planted.h:2 State"
  "member called on an object beside a function of its name|struct Cell { int Value() const { return 1; } };\ninline int Value(int v) { return v; }|int F(const Cell& c) { return c.Value() + Value(2); }|"
  "member called inside its class beside a function of its name|struct Cell { int Value() const { return 1; } int Twice() const { return 2 * Value(); } };\ninline int Value(int v) { return v; }|int F(const Cell& c) { return c.Twice() + Value(2); }|"
  "member called in a derived class beside a function of its name|struct Cell { int Value() const { return 1; } };\ninline int Value(int v) { return v; }|struct Wide : Cell { int F() const { return Value() + ::Value(2); } };\nint G(const Wide& w) { return w.F(); }|"
)

for c in "${cases[@]}"; do
  IFS='|' read -r name header user expected <<<"$c"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/grid" "$tree/tests/grid"
  printf '#pragma once\n%b\n' "$header" >"$tree/grid/planted.h"
  printf '#include "grid/planted.h"\n%b\n' "$user" >"$tree/tests/grid/user_test.cpp"
  output=$(bash "$check" "$tree" 2>&1)
  status=$?
  if [ -z "$expected" ]; then
    [ "$status" -eq 0 ] || { echo "FAILED $name: a used function was named: $output"; failures=$((failures + 1)); }
  elif [ "$status" -ne 1 ] || ! grep -qxF "  $expected" <<<"$output"; then
    echo "FAILED $name: expected '$expected' (status 1), got status $status: $output"
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "unused header functions: every planted function named"
[ "$failures" -eq 0 ]
