# The two commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=
ifeq ($(CI),true)
  CMAKE_FLAGS += -DTALVE_WERROR=ON
endif

PREFIX ?= /usr/local
# Ninja (installed by scripts/deps) for a fresh build folder; a configured one keeps its generator.
generator = $$(command -v ninja >/dev/null 2>&1 && [ ! -f $(1)/CMakeCache.txt ] && echo -G Ninja)

.PHONY: run test build game configure deps sanitize soak bench fuzz clean format install package \
  web web-serve web-test web-bench

run: game
	cd $(BUILD) && ./talve

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

deps:
	@bash scripts/deps

configure: deps
	@cmake -S . -B $(BUILD) $(call generator,$(BUILD)) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

# Only what the game needs: the executable and its content.
game: configure
	@cmake --build $(BUILD) -j$(JOBS) --target talve

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

install: game
	@cmake --install $(BUILD) --prefix $(PREFIX)

# A .deb in $(BUILD)/ (talve_VERSION_ARCH.deb).
package: game
	cd $(BUILD) && cpack -G DEB

# Every sanitizer report stops the run (the builds add -fno-sanitize-recover=all); the OpenGL
# driver's own exit-time allocations are suppressed by library name.
SANITIZER_ENV = UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan-suppressions.txt:print_suppressions=0
sanitize: deps
	@cmake -S . -B build-sanitize $(call generator,build-sanitize) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVE_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-sanitize -j$(JOBS)
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 $(SANITIZER_ENV) ctest --output-on-failure -j$(JOBS)
	@$(MAKE) --no-print-directory soak FRAMES=$(CI_SOAK_FRAMES)
	@if ls tests/fuzz/fuzz_*.cpp >/dev/null 2>&1; then $(MAKE) --no-print-directory fuzz FUZZ_SECONDS=10; fi

# Random input over every level under the sanitizers: FRAMES per level, SOAK_SEED picks the input.
# A small quarantine keeps the memory figures about the game rather than the sanitizer.
FRAMES ?= 100000
CI_SOAK_FRAMES ?= 5000
SOAK_SEED ?= 1
soak: deps
	@cmake -S . -B build-sanitize $(call generator,build-sanitize) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVE_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-sanitize -j$(JOBS) --target talve-soak
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:quarantine_size_mb=16 $(SANITIZER_ENV) \
	  ./talve-soak --frames $(FRAMES) --seed $(SOAK_SEED)

FUZZ_SECONDS ?= 300
# An input that keeps one reader busy this long (seconds) counts as a hang.
FUZZ_TIMEOUT ?= 10
fuzz: deps
	@cmake -S . -B build-fuzz $(call generator,build-fuzz) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DTALVE_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j$(JOBS) --target fuzzers
	@for f in build-fuzz/fuzz_*; do [ -x "$$f" ] || continue; name=$$(basename $$f); \
	  seeds=tests/fuzz/corpus/$$name; [ -d "$$seeds" ] || seeds=; mkdir -p build-fuzz/corpus/$$name; \
	  echo "fuzzing $$name for $(FUZZ_SECONDS)s"; \
	  if $(SANITIZER_ENV) $$f -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) -rss_limit_mb=2048 -max_len=4096 \
	    -artifact_prefix=build-fuzz/$$name- -print_final_stats=1 build-fuzz/corpus/$$name $$seeds \
	    > build-fuzz/$$name.log 2>&1; then \
	    echo "$$name: $$(sed -n 's/^stat::number_of_executed_units: *//p' build-fuzz/$$name.log) inputs, clean"; \
	  else tail -40 build-fuzz/$$name.log; echo "$$name failed; the input is kept as build-fuzz/$$name-*"; exit 1; fi; done

bench: build
	@python3 scripts/bench $(BUILD)

# The browser build in build-web/ (index.html, talve.js, .wasm, .data), with Debian's emscripten;
# its optimizer finds Debian's acorn through NODE_PATH.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
web_env = NODE_PATH=/usr/share/nodejs
web:
	@bash scripts/deps web $(WEB_BUILD)
	@$(web_env) emcmake cmake -S src/platform/web -B $(WEB_BUILD) $(call generator,$(WEB_BUILD)) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(web_env) cmake --build $(WEB_BUILD) -j$(JOBS)

web-serve: web
	node tests/web/server.cjs $(WEB_BUILD) $(WEB_PORT)

# The page in headless Chromium (playwright-core), served on 127.0.0.1.
web-test: web
	NODE_PATH=$(CURDIR)/$(WEB_BUILD)/npm/node_modules TALVE_WEB_BUILD=$(CURDIR)/$(WEB_BUILD) \
	  node --test --test-concurrency=1 tests/web/

web-bench: web
	NODE_PATH=$(CURDIR)/$(WEB_BUILD)/npm/node_modules node tests/web/bench.cjs $(CURDIR)/$(WEB_BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz $(WEB_BUILD)
