// The arithmetic of the Runge-Kutta stages over the twenty components, formed
// several components at a time. Every lane is the same IEEE operation as the
// scalar form, so each width gives the same bits; the widest the processor
// has is chosen once.
//
// A kernel forms all its values, stores them only when every one is finite
// and returns whether it did; the caller forms a failing stage again value
// by value, so that it ends at the value that failed.
#pragma once

namespace motus::stages {

// Pointers to component 1 of each vector; twenty values each.
struct StageKernels {
    // to = from, the state at the start of a step.
    void (*copy)(double* to, const double* from);
    // K = dt * dS, S = K/2 + S0 (the first two stages).
    bool (*half)(double dt, const double* dS, const double* S0, double* K, double* S);
    // K = dt * dS, S = S0 + K (the third stage).
    bool (*whole)(double dt, const double* dS, const double* S0, double* K, double* S);
    // K4 = dt * dS, S = (((2 K2 + K1) + 2 K3) + K4) / 6 + S0.
    bool (*last)(double dt, const double* dS, const double* K1, const double* K2, const double* K3,
                 const double* S0, double* K4, double* S);
};

// Two components at a time: every x86-64 processor.
const StageKernels& twoWide();
// Four at a time with AVX; null when the processor or the build has none.
const StageKernels* fourWide();
// The widest available; chosen at start-up.
const StageKernels& kernels();

}  // namespace motus::stages
