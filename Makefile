# The two commands of the README, and a few for developers.
#   make play   install what is missing, build the release preset, start the game
#   make test   install what is missing, check the formatting, build and run every test, then
#               again under the address/undefined-behaviour and the thread sanitizers
#   make art    remake the game's pictures, effects, sounds and icons (python3-pil, lame, fonts)
#   make package  the Debian package quorlin_<version>_<arch>.deb, here (CPack)
#   make ladder play the bosses' ladder (about an hour; docs/strength.md), not part of make test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps release debug asan tsan format-check bench ladder art package clean

deps:
	@./tools/install-deps.sh

release: deps
	@cmake --preset release >build-release.log 2>&1 || { tail -20 build-release.log; echo "quorlin: configuring the release build failed (see build-release.log)"; exit 1; }
	@cmake --build --preset release -j $(JOBS)

debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

asan: deps
	@cmake --preset asan >build-asan.log 2>&1 || { tail -20 build-asan.log; echo "quorlin: configuring the sanitizer build failed (see build-asan.log)"; exit 1; }
	@cmake --build --preset asan -j $(JOBS)

tsan: deps
	@cmake --preset tsan >build-tsan.log 2>&1 || { tail -20 build-tsan.log; echo "quorlin: configuring the thread-sanitizer build failed (see build-tsan.log)"; exit 1; }
	@cmake --build --preset tsan -j $(JOBS)

format-check: deps
	@./tools/check-format.sh

play: release
	./build/release/quorlin

test: format-check release asan tsan
	ctest --preset release -j $(JOBS) --timeout 900
	ctest --preset asan -j $(JOBS) --timeout 1500
	ctest --preset tsan -j $(JOBS) --timeout 1500

bench: release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The bosses against each other and the random and greedy players, 100 games a match, six at
# a time at low priority; the table goes to standard output (docs/strength.md keeps it).
LADDER_ARGS ?= --games 100 --jobs 6 --max-plies 200
ladder: release
	nice -n 10 ./build/release/tools/quorlin-ladder $(LADDER_ARGS)

# The Debian package, made by CPack from the release build (packaging/CMakeLists.txt) and
# put here: sudo apt-get install ./quorlin_<version>_<arch>.deb
package: release
	@rm -f build/release/package/quorlin_*.deb
	@cd build/release && cpack -G DEB -B package >../../build-package.log 2>&1 || { tail -20 ../../build-package.log; echo "quorlin: making the package failed (see build-package.log)"; exit 1; }
	@cp build/release/package/quorlin_*.deb .
	@ls quorlin_*.deb

# Remakes the committed pictures, effects and sounds (docs/art.md); a build never needs it.
art:
	/usr/bin/python3 tools/art/make_all.py

clean:
	rm -rf build build-*.log
