# The two commands of the project: `make run` and `make test`. Both install what they need first.
BUILD ?= build
JOBS ?= $(shell nproc)
# Tests run at once by `make test`; CI runs four per core.
TEST_JOBS ?= $(JOBS)
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test bench asan format clean

all: build

setup:
	@bash scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: setup configure
	cmake --build $(BUILD) -j $(JOBS)

# The program folder is datos/: the company files and their template live there. The per-user settings live in
# the user's configuration folder, ~/.config/Kelvoran JURN.conf (under $XDG_CONFIG_HOME when it is set).
run: build
	mkdir -p datos
	cd datos && ../$(BUILD)/src/jurn

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest -j $(TEST_JOBS) --output-on-failure

# Every benchmark program in turn (not the folders the build keeps beside them); they need no display.
bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; $$b; done

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own: the first
# memory fault or undefined operation stops its test with where it happened. A full build that the compiler cache
# would only fill (it is left out), and a slow run: by hand, never part of `make test` or CI. What the libraries
# below us leak is kept out of the reports by cmake/lsan.supp, each entry with its reason.
ASAN_BUILD ?= build-asan
ASAN_JOBS ?= $(TEST_JOBS)
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan.supp:print_suppressions=0
asan: setup
	$(SANITIZER_ENV) CCACHE_DISABLE=1 $(MAKE) build BUILD=$(ASAN_BUILD) CMAKE_FLAGS="-DJURN_SANITIZE=ON -DJURN_BENCH=OFF"
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest -j $(ASAN_JOBS) --output-on-failure

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
