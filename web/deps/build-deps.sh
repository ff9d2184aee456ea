#!/usr/bin/env bash
# Builds the third-party libraries of the browser build with emscripten, from
# Debian's source packages, into one prefix:
#
#   web/deps/build-deps.sh <cache-dir> <jobs>
#
# <cache-dir>/src holds the unpacked sources, <cache-dir>/build the build
# trees, <cache-dir>/prefix what the game links (static libraries, headers and
# pkg-config files). <cache-dir>/done is written last: a folder without it is
# an interrupted build and is started again from scratch by scripts/web.
#
# Images and sounds use the decoders the SDL2 libraries carry inside them
# (stb_image for PNG/JPEG, stb_vorbis for Ogg), so libpng, libjpeg, libogg and
# libvorbis are not needed; text needs FreeType.
set -euo pipefail

cache="$1"
jobs="${2:-4}"
src="$cache/src"
work="$cache/build"
prefix="$cache/prefix"
mkdir -p "$src" "$work" "$prefix/lib/pkgconfig" "$prefix/include"

# The emscripten toolchain searches only below its sysroot unless told.
cmake_common=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  -DCMAKE_C_FLAGS="-O2"
  -DCMAKE_CXX_FLAGS="-O2"
)
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""

step() { echo "web deps: $*"; }

# fetch <source-package> <folder-glob>: the package's source, unpacked with
# Debian's patches; prints the folder.
fetch() {
  local pkg="$1"
  local dir
  dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2" | head -n1)"
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq "$pkg" >"$src/$pkg.log" 2>&1) || {
      cat "$src/$pkg.log" >&2
      echo "web deps: apt-get source $pkg failed (is the deb-src entry there? scripts/web adds it)" >&2
      exit 1
    }
    dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2" | head -n1)"
  fi
  [ -n "$dir" ] || { echo "web deps: no folder $2 after apt-get source $pkg" >&2; exit 1; }
  echo "$dir"
}

# cmake_lib <name> <source-dir> <cmake options>...
cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  step "building $name"
  emcmake cmake -S "$dir" -B "$work/$name" "${cmake_common[@]}" "$@" >"$work/$name.configure.log" 2>&1 || {
    tail -n 40 "$work/$name.configure.log" >&2
    exit 1
  }
  cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 || {
    tail -n 40 "$work/$name.build.log" >&2
    exit 1
  }
  cmake --install "$work/$name" >"$work/$name.install.log" 2>&1 || {
    tail -n 40 "$work/$name.install.log" >&2
    exit 1
  }
}

# pc_file <name> <version> <libs> [<requires>]: a pkg-config file for a library
# built without its own build system.
pc_file() {
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 (browser build)
Version: $2
Requires: ${4:-}
Libs: -L\${libdir} $3
Cflags: -I\${includedir}
EOF
}

# zlib: its CMake project insists on a shared library too; the sources are few.
zdir="$(fetch zlib 'zlib-*')"
step "building zlib"
mkdir -p "$work/zlib"
(
  cd "$work/zlib"
  objs=()
  for f in adler32 crc32 deflate infback inffast inflate inftrees trees zutil compress uncompr gzclose gzlib gzread gzwrite; do
    emcc -O2 -DZ_HAVE_UNISTD_H -c "$zdir/$f.c" -o "$f.o" &
    objs+=("$f.o")
  done
  wait
  emar rcs libz.a "${objs[@]}"
)
cp "$work/zlib/libz.a" "$prefix/lib/"
cp "$zdir/zlib.h" "$zdir/zconf.h" "$prefix/include/"
pc_file zlib "$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$zdir/zlib.h")" -lz

# expat
edir="$(fetch expat 'expat-*')"
# Debian's security patches test "#if XML_DTD == 1", which the CMake template
# defines empty; give it the value its autotools build gives.
sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$edir/expat/expat_config.h.cmake"
cmake_lib expat "$edir/expat" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_PKGCONFIG=ON

# SQLite: the one-file form is generated on the host (it needs tclsh and a
# host compiler), then compiled for the browser without threads.
sdir="$(fetch sqlite3 'sqlite3-*')"
step "building sqlite3"
mkdir -p "$work/sqlite3"
if [ ! -f "$work/sqlite3/sqlite3.c" ]; then
  (cd "$work/sqlite3" && "$sdir/configure" --disable-tcl >configure.log 2>&1 && make -j "$jobs" sqlite3.c >make.log 2>&1) || {
    tail -n 40 "$work/sqlite3/configure.log" "$work/sqlite3/make.log" >&2
    exit 1
  }
fi
(
  cd "$work/sqlite3"
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
)
cp "$work/sqlite3/libsqlite3.a" "$prefix/lib/"
cp "$work/sqlite3/sqlite3.h" "$work/sqlite3/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
  cp "$work/sqlite3/sqlite3.h" "$prefix/include/"
pc_file sqlite3 "$(cat "$sdir/VERSION")" -lsqlite3

# Box2D
bdir="$(fetch box2d 'box2d-*')"
cmake_lib box2d "$bdir" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# FreeType, for the text: our zlib (its own copy would clash with it), no other
# optional codecs (the game's fonts are plain TrueType).
fdir="$(fetch freetype 'freetype-*')"
cmake_lib freetype "$fdir" -DFT_REQUIRE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
  -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE

# SDL2 without threads: the page must run without SharedArrayBuffer.
ldir="$(fetch libsdl2 'libsdl2-[0-9]*')"
cmake_lib sdl2 "$ldir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

idir="$(fetch libsdl2-image 'libsdl2-image-*')"
cmake_lib sdl2_image "$idir" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

tdir="$(fetch libsdl2-ttf 'libsdl2-ttf-*')"
cmake_lib sdl2_ttf "$tdir" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

mdir="$(fetch libsdl2-mixer 'libsdl2-mixer-*')"
cmake_lib sdl2_mixer "$mdir" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF

# The SDL2 add-on libraries write a pkg-config file only for a shared build.
for lib in SDL2_image SDL2_ttf SDL2_mixer; do
  if [ ! -f "$prefix/lib/pkgconfig/$lib.pc" ]; then
    case $lib in
      SDL2_image) v="$(basename "$idir")" req=sdl2 ;;
      SDL2_ttf) v="$(basename "$tdir")" req="sdl2 freetype2" ;;
      SDL2_mixer) v="$(basename "$mdir")" req=sdl2 ;;
    esac
    v="${v##*-}" v="${v%%+*}"
    pc_file "$lib" "$v" "-l$lib" "$req"
    sed -i 's|^Cflags: .*|Cflags: -I${includedir} -I${includedir}/SDL2|' "$prefix/lib/pkgconfig/$lib.pc"
  fi
done
for m in zlib expat sqlite3 sdl2 SDL2_image SDL2_ttf SDL2_mixer freetype2; do
  pkg-config --exists "$m" || { echo "web deps: $m has no pkg-config file in $prefix" >&2; exit 1; }
done
[ -f "$prefix/lib/libbox2d.a" ] || { echo "web deps: libbox2d.a missing in $prefix" >&2; exit 1; }
date -u +%FT%TZ >"$cache/done"
step "done: $prefix"
