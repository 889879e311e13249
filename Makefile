# Build, play, test and benchmark Skyway Stunts. `make` only builds.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 3600

.PHONY: build play test bench bench-peer test-sanitize setup clean configure screenshots levels fuzz soak

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

setup:
	@bash tools/setup.sh

play: setup build
	@bash tools/play.sh $(BUILD)/bin/skyway

test: setup build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: setup build
	@bash tools/bench.sh $(BUILD)

# Our runner against the peer engine, in turn, on the same workloads (PAIRS=5 by default);
# the peer's runner installs its Debian package when missing.
PAIRS ?= 5
bench-peer: setup build
	@python3 tools/bench_peer.py $(BUILD) --pairs $(PAIRS)

test-sanitize: setup
	@$(MAKE) --no-print-directory BUILD=build-sanitize \
	  CMAKE_ARGS="-DSKYWAY_SANITIZE=ON" test

# libFuzzer targets (fuzz/) under ASan and UBSan, built with clang in their own folder and
# run side by side for FUZZ_SECONDS each; a crash, hang or sanitizer report fails.
fuzz: setup
	@test -f $(FUZZ_BUILD)/build.ninja || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYWAY_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@bash tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The whole loop on autopilot for an hour of virtual time; see tools/soak.sh.
soak: setup build
	@bash tools/soak.sh $(BUILD)/bin/skyway $(SOAK_SECONDS)

# Level files (assets/levels/) to the level and car prefabs; a test checks they agree.
levels:
	python3 tools/levelgen/levelgen.py

# The screens, then each level's start and middle and the showroom, rendered under Xvfb
# into docs/screenshots/.
screenshots: setup build
	@bash tools/screenshots.sh $(BUILD)/bin/skyway docs/screenshots
	@bash tools/levelgen/screenshots.sh $(BUILD)/bin/skyway docs/screenshots

clean:
	rm -rf build build-sanitize build-fuzz
