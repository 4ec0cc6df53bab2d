# SPDX-License-Identifier: MIT
# How others build the sources: the big distributions, each as its own
# published configuration builds a CMake project (named in "source"), for
# x86-64; and clang with libc++ checking, and a user's clang build with
# debug information. Sourced by packagers.sh, which builds the sources by
# every recipe, two at a time.
#
# A recipe is data: the compilers (cc empty: CC not given); CFLAGS, CXXFLAGS, CPPFLAGS and LDFLAGS in
# the environment; the defaults a distribution's compiler has built in and
# Debian's lacks, which a wrapper round Debian's compiler adds before the
# flags given (defaults), after them (defaults_after) and when linking
# (link_defaults); Gentoo's compile rule, which carries CPPFLAGS itself; the
# CMake arguments; the packager's test command (run from the project's root,
# with $build and $jobs); and where the programs are installed.
recipes=(fedora fedora-no-lto arch arch-no-lto arch-clang arch-clang-no-lto opensuse gentoo gentoo-hardened
         alpine nixpkgs ubuntu fhardened libcxx-hardened clang-debug-info)

# usage: recipe NAME  (sets the variables below)
recipe() {
    local lto=yes
    case $1 in *-no-lto) lto=no ;; esac
    cc=gcc cxx=g++
    case $1 in *clang* | libcxx*) cc=clang cxx=clang++ ;; esac
    cflags="" cxxflags="" cppflags="" ldflags=""
    defaults="" defaults_after="" link_defaults=""
    compile_rule=no
    arguments=()
    tests='ctest --test-dir "$build" --output-on-failure -j"$jobs"'
    bindir=/usr/bin
    requires=""  # a flag the compiler must take, or the recipe does not apply
    left_out=()  # test labels that cannot run under the recipe, which configure names
    case $1 in
    fedora*)
        # _GLIBCXX_ASSERTIONS, -mtls-dialect=gnu2, -z pack-relative-relocs, with and
        # without LTO; %cmake's arguments, no build type; %ctest.
        source="Fedora: redhat-rpm-config's macros and buildflags.md, cmake-rpm-macros' macros.cmake"
        local lto_flags=""
        [ $lto = yes ] && lto_flags="-flto=auto -ffat-lto-objects"
        # -fPIE and -pie stand for the redhat-hardened specs files.
        cflags="-O2 $lto_flags -fexceptions -g -grecord-gcc-switches -pipe -Wall -Werror=format-security
            -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS -fPIE -fstack-protector-strong -m64
            -march=x86-64 -mtune=generic -fasynchronous-unwind-tables -fstack-clash-protection -fcf-protection
            -mtls-dialect=gnu2 -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer"
        cxxflags=$cflags
        ldflags="-Wl,-z,relro -Wl,--as-needed -Wl,-z,pack-relative-relocs -Wl,-z,now -pie -Wl,--build-id=sha1 $lto_flags"
        arguments=(-DCMAKE_C_FLAGS_RELEASE:STRING=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE:STRING=-DNDEBUG
            -DCMAKE_VERBOSE_MAKEFILE:BOOL=ON -DCMAKE_INSTALL_DO_STRIP:BOOL=OFF -DCMAKE_INSTALL_PREFIX:PATH=/usr
            -DINCLUDE_INSTALL_DIR:PATH=/usr/include -DLIB_INSTALL_DIR:PATH=/usr/lib64 -DSYSCONF_INSTALL_DIR:PATH=/etc
            -DSHARE_INSTALL_PREFIX:PATH=/usr/share -DLIB_SUFFIX=64 -DBUILD_SHARED_LIBS:BOOL=ON)
        tests='ctest --test-dir "$build" --output-on-failure --force-new-ctest-process -j"$jobs"'
        ;;
    arch*)
        # -fno-plt, _GLIBCXX_ASSERTIONS in CXXFLAGS alone, -g; with and without LTO,
        # GCC and clang; the build type None.
        source="Arch Linux: pacman's makepkg.conf, with debug packages and LTO as its build root has them; the wiki's CMake package guidelines"
        cflags="-march=x86-64 -mtune=generic -O2 -pipe -fno-plt -fexceptions -Wp,-D_FORTIFY_SOURCE=3 -Wformat
            -Werror=format-security -fstack-clash-protection -fcf-protection -fno-omit-frame-pointer
            -mno-omit-leaf-frame-pointer -g"
        cxxflags="$cflags -Wp,-D_GLIBCXX_ASSERTIONS"
        ldflags="-Wl,-O1 -Wl,--sort-common -Wl,--as-needed -Wl,-z,relro -Wl,-z,now -Wl,-z,pack-relative-relocs"
        if [ $lto = yes ]; then
            cflags+=" -flto=auto" cxxflags+=" -flto=auto" ldflags+=" -flto=auto"
        fi
        arguments=(-DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -Wno-dev)
        tests='ctest --test-dir "$build" --output-on-failure'
        ;;
    opensuse)
        # %optflags given as CMAKE_C_FLAGS and CMAKE_CXX_FLAGS, RelWithDebInfo, LTO.
        source="openSUSE Tumbleweed: %optflags and its %cmake"
        local flags="-O2 -Wall -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3 -fstack-protector-strong -funwind-tables
            -fasynchronous-unwind-tables -fstack-clash-protection -Werror=return-type -flto=auto -g"
        flags=$(echo $flags)
        arguments=("-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" -DCMAKE_BUILD_TYPE=RelWithDebInfo
            "-DCMAKE_EXE_LINKER_FLAGS=-flto=auto -Wl,--as-needed -Wl,--no-undefined -Wl,-z,now" -DCMAKE_INSTALL_PREFIX=/usr)
        # %ctest, with the job count that %_smp_mflags gives.
        tests='ctest --test-dir "$build" --output-on-failure --force-new-ctest-process -j"$jobs"'
        ;;
    gentoo*)
        # Ninja; RelWithDebInfo with its flags emptied; CPPFLAGS (-DNDEBUG) in the
        # compile rule; the default and the hardened compiler's defaults.
        source="Gentoo: eclass/cmake.eclass with make.conf's usual flags; the compiler's defaults of the default and the hardened profile, emulated"
        cflags="-O2 -pipe" cxxflags="-O2 -pipe" ldflags="-Wl,-O1 -Wl,--as-needed"
        cppflags=-DNDEBUG  # what the eclass appends for a build not made for debugging
        compile_rule=yes
        defaults="-fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2 -fPIE"
        [ "$1" = gentoo-hardened ] &&
            defaults="-fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=3 -D_GLIBCXX_ASSERTIONS
                -fcf-protection=full -fPIE"
        link_defaults="-pie -Wl,-z,now"
        arguments=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO=
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO= -DCMAKE_INSTALL_PREFIX=/usr)
        # The load limit is MAKEOPTS' -l; multiprocessing.eclass gives 999
        # where MAKEOPTS has none, as is usual. A lower one stalls the tests
        # for as long as anything else loads the machine.
        tests='ctest --test-dir "$build" -j "$jobs" --test-load 999'
        ;;
    alpine)
        # -Os with _GLIBCXX_ASSERTIONS=1, Ninja, MinSizeRel; glibc, not musl.
        source="Alpine: abuild's default.conf, on glibc; GCC's defaults, emulated"
        cflags="-Os -fstack-clash-protection -Wformat -Werror=format-security"
        cxxflags="$cflags -D_GLIBCXX_ASSERTIONS=1 -D_LIBCPP_ENABLE_THREAD_SAFETY_ANNOTATIONS=1 -D_LIBCPP_ENABLE_HARDENED_MODE=1"
        ldflags="-Wl,--as-needed,-O1,--sort-common"
        defaults="-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fPIE" link_defaults="-pie -Wl,-z,now"
        arguments=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR=lib
            -DBUILD_SHARED_LIBS=True)
        tests='CTEST_OUTPUT_ON_FAILURE=TRUE ctest --test-dir "$build"'
        ;;
    nixpkgs)
        # The wrapper's hardening round the flags, Release, absolute install
        # directories, make test.
        source="nixpkgs: the cc-wrapper's add-hardening.sh, the bintools-wrapper, the cmake setup hook"
        defaults="-O2 -U_FORTIFY_SOURCE -fPIC -fstack-clash-protection -fstack-protector-strong --param ssp-buffer-size=4
            -fno-strict-overflow -Wformat -Wformat-security -Werror=format-security -fzero-call-used-regs=used-gpr"
        defaults_after="-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3"
        link_defaults="-Wl,-z,relro -Wl,-z,now"
        local out=/nix/store/0000000000000000000000000000000a-matice-1.0.0
        arguments=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$out" "-DCMAKE_INSTALL_BINDIR=$out/bin"
            "-DCMAKE_INSTALL_MANDIR=$out/share/man" "-DCMAKE_INSTALL_DOCDIR=$out/share/doc/matice")
        tests='make -C "$build" test'
        bindir=$out/bin
        ;;
    ubuntu)
        # LTO, -Bsymbolic-functions, _FORTIFY_SOURCE=3, through dh's arguments.
        source="Ubuntu 24.04 and later: dpkg-buildflags with Ubuntu as vendor; dh's cmake build system"
        cflags="-g -O2 -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer -flto=auto -ffat-lto-objects
            -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security -fcf-protection"
        cppflags="-Wdate-time -D_FORTIFY_SOURCE=3"
        # dh folds CPPFLAGS into CFLAGS and CXXFLAGS and leaves them in the environment too.
        cflags+=" $cppflags"
        cxxflags=$cflags
        ldflags="-Wl,-Bsymbolic-functions -flto=auto -ffat-lto-objects -Wl,-z,relro"
        arguments=(-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_SYSCONFDIR=/etc
            -DCMAKE_INSTALL_LOCALSTATEDIR=/var -DCMAKE_EXPORT_NO_PACKAGE_REGISTRY=ON
            -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON -DCMAKE_INSTALL_RUNSTATEDIR=/run
            -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "-GUnix Makefiles" -DCMAKE_VERBOSE_MAKEFILE=ON
            -DCMAKE_INSTALL_LIBDIR=lib/x86_64-linux-gnu)
        tests='make -C "$build" -j"$jobs" test ARGS+=--verbose ARGS+=-j"$jobs"'
        ;;
    fhardened)
        # Where the compiler takes it (GCC 14, Debian 13); said and passed over elsewhere.
        source="GCC 14 and later: -fhardened, given alone as a user would"
        requires=-fhardened
        cflags=-fhardened cxxflags=-fhardened
        arguments=(-DCMAKE_INSTALL_PREFIX=/usr)
        ;;
    libcxx-hardened)
        # libc++ in place of libstdc++, its checks on.
        source="clang with libc++ in its most checking mode: _LIBCPP_HARDENING_MODE (libc++ 18 and later) or _LIBCPP_ENABLE_ASSERTIONS"
        cxxflags="-O2 -stdlib=libc++ $(libcxx_checking_mode)" cflags=-O2 ldflags=-stdlib=libc++
        arguments=(-DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr)
        left_out=(unit)  # Debian's GoogleTest is built for libstdc++
        ;;
    clang-debug-info)
        # DWARF 5, which valgrind 3.19 cannot all read; the README's test command.
        source="a user's build with clang and debug information (which valgrind 3.19 cannot all read), tested by the README's command"
        cc=""  # CXX alone, as the user gives it
        arguments=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON)
        tests='ctest --test-dir "$build" -j"$(nproc)" --output-on-failure'
        bindir=/usr/local/bin
        ;;
    *)
        echo "no recipe $1" >&2
        return 1
        ;;
    esac
    cflags=$(echo $cflags) cxxflags=$(echo $cxxflags) defaults=$(echo $defaults)
}

libcxx_checking_mode() {
    local version
    version=$(clang++ -stdlib=libc++ -dM -E -x c++ - <<< '#include <version>' | sed -n 's/^#define _LIBCPP_VERSION //p')
    if [ "$version" -ge 180000 ]; then
        echo -D_LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_DEBUG
    else
        echo -D_LIBCPP_ENABLE_ASSERTIONS=1
    fi
}
