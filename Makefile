# The entry points: `make play`, `make test`, and `make web` for the browser version. Everything else is
# CMake (the web build through scripts/web-build, which builds its libraries first).
JOBS ?= $(shell nproc)
BUILD := build/default
# Emscripten's compiles are heavy; the first build also compiles SDL2, Bullet and FreeType once.
WEB_JOBS ?= $(if $(filter 1 2 3,$(JOBS)),$(JOBS),4)

.PHONY: play test lint deps configure build asan clean web web-build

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
	JOBS=$(WEB_JOBS) bash scripts/web-test $(BUILD)/hoprace
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	bash scripts/run-fuzz

lint: deps
	JOBS=$(JOBS) bash scripts/lint

web-build: deps
	JOBS=$(WEB_JOBS) bash scripts/web-build

web: web-build
	python3 scripts/web-serve

clean:
	rm -rf build
