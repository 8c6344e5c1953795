#!/usr/bin/env bash
# Builds the screens gallery and the widget tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-asan and runs them: the gallery over
# one theme and language (default midnight, de), then the widget suites.
#   scripts/asan.sh [THEME [LANGUAGE]]
# Leak reports are off: the toolkit's own caches at exit would drown the
# memory errors this is for.
set -euo pipefail
cd "$(dirname "$0")/.."
theme="${1:-midnight}"
language="${2:-de}"
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-omit-frame-pointer" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
fi
suites=(tst_startscreen tst_signinscreens tst_mainwindow tst_clipboardpanel tst_crmloginform
        tst_productfetch tst_productlistpanel tst_productformview tst_workingareakeys
        tst_helpscreens tst_ticketflows tst_supportticket tst_tutorial)
cmake --build build-asan -j"$(nproc)" --target marbleweft-gallery "${suites[@]}"
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
build-asan/bin/marbleweft-gallery --screens "$out" --theme "$theme" --language "$language" >/dev/null
echo "gallery: $(ls "$out" | wc -l) pictures, no sanitizer finding"
rm -rf "$out"
cd build-asan
pattern=$(IFS='|'; echo "${suites[*]}")
ctest -R "^($pattern)\$" -j4 --output-on-failure
