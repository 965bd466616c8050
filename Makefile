# The two entry points: `make play` and `make test`. Everything else is CMake.
JOBS ?= $(shell nproc)
BUILD := build/default

.PHONY: play test lint deps configure build asan clean

deps:
	bash scripts/install-deps

configure: deps
	cmake --preset default >/dev/null

build: configure
	cmake --build --preset default -j $(JOBS)

play: build
	bash scripts/play $(BUILD)/hoprace

test: build
	ctest --preset default
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	bash scripts/run-fuzz

lint: deps
	JOBS=$(JOBS) bash scripts/lint

clean:
	rm -rf build
