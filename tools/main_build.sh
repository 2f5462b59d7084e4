# Sourced by tools/run.sh and tools/test.sh: the one configuration of the main
# build folder. Both commands configure it alike, so that the second finds
# every object of the first current (a change of option changes every compile
# line). Warnings are errors in both.
#   main_build_configure SOURCE_DIR BUILD_DIR
main_build_configure() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTABRO_WERROR=ON >/dev/null
}
