# Quick start: `make run` starts the program, `make test` runs every test. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test check build deps clean bench fuzz test-asan package screenshots

# Extra package groups (see scripts/install-deps.sh); the test run also needs the fault-injection tools.
DEPS ?=
test: DEPS += faults

deps:
	@bash scripts/install-deps.sh $(DEPS)

# The flags of the last configure are kept beside the build: a run with other CMAKE_FLAGS configures
# again instead of building silently with the old ones.
FLAGS_FILE := $(BUILD)/.cmake-flags
$(shell mkdir -p $(BUILD) && (echo '$(CMAKE_FLAGS)' | cmp -s - $(FLAGS_FILE) || echo '$(CMAKE_FLAGS)' > $(FLAGS_FILE)))

$(BUILD)/build.ninja: $(FLAGS_FILE)
	cmake -S . -B $(BUILD) -G Ninja -DVELMO_WERROR=ON $(CMAKE_FLAGS)
	@touch $@

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/velmo-launch.sh $(BUILD)/src/app/velmo

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

# For developers between commits: every test but the fault-injection slices, which take minutes (they run
# in `make test`, started first).
check: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600 -LE faults

# Longer runs, each with its own set-up.
test-asan:
	@bash scripts/test-asan.sh

fuzz:
	@bash scripts/fuzz.sh

bench:
	@bash scripts/bench.sh

package:
	@bash scripts/package.sh

# The screenshot tools are built only here: an ordinary build and test run never needs them.
screenshots: build
	cmake --build $(BUILD) -j $(JOBS) --target velmo_screenshots velmo_import_screenshot velmo_practice_screenshot velmo_disciplines_screenshot
	@bash scripts/screenshots.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-bench build-package
