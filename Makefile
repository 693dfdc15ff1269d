# The two commands of the project: `make run` and `make test`. Both install what they need first.
BUILD ?= build
JOBS ?= $(shell nproc)
# Tests run at once by `make test`; CI runs four per core.
TEST_JOBS ?= $(JOBS)
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test bench format clean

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

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
