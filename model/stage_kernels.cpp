#include "stage_kernels.h"

#include <cstring>

namespace motus::stages {

namespace {

constexpr int kComponents = 20;

// Vectors of two or four components.
template <int Lanes>
struct VecOf;
template <>
struct VecOf<2> {
    using type = double __attribute__((vector_size(16)));
};
template <>
struct VecOf<4> {
    using type = double __attribute__((vector_size(32)));
};
template <int Lanes>
using Vec = typename VecOf<Lanes>::type;

// Group i of a vector of twenty, read and written at any alignment. The
// vector passes by reference: the helpers inline into kernels of either
// width, and no wide value crosses a call.
template <int Lanes>
[[gnu::always_inline]] inline void get(Vec<Lanes>& v, const double* p, int i) {
    std::memcpy(&v, p + Lanes * i, sizeof v);
}
template <int Lanes>
[[gnu::always_inline]] inline void put(double* p, int i, const Vec<Lanes>& v) {
    std::memcpy(p + Lanes * i, &v, sizeof v);
}

// The sum of the lanes is not finite when one of them is not (or, harmlessly,
// when the sum overflows: the value-by-value form then finds no fault and
// stores the same values).
template <int Lanes>
[[gnu::always_inline]] inline bool finite(const Vec<Lanes>& sum) {
    double total = sum[0];
    for (int i = 1; i < Lanes; ++i) total += sum[i];
    return __builtin_isfinite(total);
}

enum class Kind { Half, Whole, Last };

// What a stage reads and writes; the increments K1 to K3 only the last.
struct Operands {
    double dt;
    const double *dS, *S0, *K1, *K2, *K3;
    double *K, *S;
};

// The derivatives as the right-hand side wrote them, one value at a time: a
// wide read that spans several separate writes cannot take their values from
// the store queue and waits until they reach the cache, on every stage. The
// empty asm keeps the compiler from merging the reads back into one.
template <int Lanes>
[[gnu::always_inline]] inline void valueByValue(Vec<Lanes>& v, const double* p) {
    for (int j = 0; j < Lanes; ++j) {
        double x = p[j];
#if defined(__x86_64__)
        asm("" : "+x"(x));
#endif
        v[j] = x;
    }
}

// Each group of lanes is formed, the rest of the stage after it, and the
// group is stored only on the way back when every value proved finite: the
// values stay in registers, and the sum of the stage is formed in component
// order.
//   Half:  K = dt * dS, S = K/2 + S0
//   Whole: K = dt * dS, S = S0 + K
//   Last:  K4 = dt * dS, S = (((2 K2 + K1) + 2 K3) + K4) / 6 + S0
template <int Lanes, Kind kind, int i>
[[gnu::always_inline]] inline bool stageFrom(const Operands& o, const Vec<Lanes>& sum) {
    if constexpr (i == kComponents / Lanes) {
        return finite<Lanes>(sum);
    } else {
        Vec<Lanes> d, s0, s;
        valueByValue<Lanes>(d, o.dS + Lanes * i);
        get<Lanes>(s0, o.S0, i);
        const Vec<Lanes> k = o.dt * d;
        if constexpr (kind == Kind::Half) s = k / 2.0 + s0;
        if constexpr (kind == Kind::Whole) s = s0 + k;
        if constexpr (kind == Kind::Last) {
            Vec<Lanes> k1, k2, k3;
            get<Lanes>(k1, o.K1, i);
            get<Lanes>(k2, o.K2, i);
            get<Lanes>(k3, o.K3, i);
            s = (((2.0 * k2 + k1) + 2.0 * k3) + k) / 6.0 + s0;
        }
        // A K that is not finite makes its S not finite.
        if (!stageFrom<Lanes, kind, i + 1>(o, sum + s)) return false;
        put<Lanes>(o.K, i, k);
        put<Lanes>(o.S, i, s);
        return true;
    }
}

template <int Lanes, Kind kind>
[[gnu::always_inline]] inline bool stage(const Operands& o) {
    return stageFrom<Lanes, kind, 0>(o, Vec<Lanes>{});
}

template <int Lanes>
[[gnu::always_inline]] inline void copy(double* to, const double* from) {
    for (int i = 0; i < kComponents / Lanes; ++i) {
        Vec<Lanes> v;
        get<Lanes>(v, from, i);
        put<Lanes>(to, i, v);
    }
}

void copy2(double* to, const double* from) { copy<2>(to, from); }
bool half2(double dt, const double* dS, const double* S0, double* K, double* S) {
    return stage<2, Kind::Half>({dt, dS, S0, nullptr, nullptr, nullptr, K, S});
}
bool whole2(double dt, const double* dS, const double* S0, double* K, double* S) {
    return stage<2, Kind::Whole>({dt, dS, S0, nullptr, nullptr, nullptr, K, S});
}
bool last2(double dt, const double* dS, const double* K1, const double* K2, const double* K3, const double* S0,
           double* K4, double* S) {
    return stage<2, Kind::Last>({dt, dS, S0, K1, K2, K3, K4, S});
}

#if defined(__x86_64__)
#define MOTUS_FOUR_WIDE 1
// AVX only widens the registers: the same additions, multiplications and
// divisions, never fused (the model is compiled without contraction).
[[gnu::target("avx")]] void copy4(double* to, const double* from) { copy<4>(to, from); }
[[gnu::target("avx")]] bool half4(double dt, const double* dS, const double* S0, double* K, double* S) {
    return stage<4, Kind::Half>({dt, dS, S0, nullptr, nullptr, nullptr, K, S});
}
[[gnu::target("avx")]] bool whole4(double dt, const double* dS, const double* S0, double* K, double* S) {
    return stage<4, Kind::Whole>({dt, dS, S0, nullptr, nullptr, nullptr, K, S});
}
[[gnu::target("avx")]] bool last4(double dt, const double* dS, const double* K1, const double* K2,
                                  const double* K3, const double* S0, double* K4, double* S) {
    return stage<4, Kind::Last>({dt, dS, S0, K1, K2, K3, K4, S});
}
#endif

constexpr StageKernels kTwo{copy2, half2, whole2, last2};
#ifdef MOTUS_FOUR_WIDE
constexpr StageKernels kFour{copy4, half4, whole4, last4};
#endif

const StageKernels& choose() {
    const StageKernels* four = fourWide();
    return four ? *four : kTwo;
}

}  // namespace

const StageKernels& twoWide() { return kTwo; }

const StageKernels* fourWide() {
#ifdef MOTUS_FOUR_WIDE
    // The check includes the operating system's support for the wide registers.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx")) return &kFour;
#endif
    return nullptr;
}

const StageKernels& kernels() {
    static const StageKernels& chosen = choose();
    return chosen;
}

}  // namespace motus::stages
