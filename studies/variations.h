// Least, or only stationary: the free path from the form's start point to
// the crossing of its end condition at tau, varied with its end points (and
// for Hamilton its time) held: trial paths x(t) + eps eta_n(t), eta_n a sine
// of n half-waves times the path's unit normal or unit tangent. Hamilton's
// action S = int (T - U) dt at the same time, Maupertuis' W = int sqrt(2 m
// (E - U)) |dx| at the same energy (normal variations by the arc length);
// their first and second variations with errors, and the kinetic focus of
// each principle along the path from the Jacobi fields integrated beside it:
// det dx/dv0 for Hamilton, the normal spread of the equal-energy paths (v0
// turned, its magnitude kept) for Maupertuis. The path is integrated here by
// the classical Runge-Kutta method from the gradient of the potential, with
// the full-precision pi, at a step halved until the second variations, the
// crossing time and the foci settle to the tolerance. Headless and without a
// toolkit; the form is only read.
#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "model/form_inputs.h"

namespace motus {

enum class VariedPrinciple { SameTime, SameEnergy };
// "time", "energy".
const char* variedPrincipleName(VariedPrinciple p);

enum class VariationShape { Normal, Tangent };
// "normal", "tangent".
const char* variationShapeName(VariationShape s);

struct VariationsSetup {
    int modes = 5;                 // n = 1 ... modes
    std::optional<double> largest;  // the largest |eps|, m; 1 % of the start-end distance when none
    int count = 21;                // eps values from -largest to largest
    double tolerance = 1e-6;       // relative, of the second variations, tau and the foci
    bool operator==(const VariationsSetup&) const = default;
};
inline constexpr int kMaxVariationModes = 50;

// The largest |eps| as a field or a file shows it, with this decimal
// separator: the window's own form where its 15 digits read back to the
// same value, else the shortest text that does (up to 17 digits).
std::string largestEpsText(double eps, char separator);

// One trial family: the action less the true path's at each eps, and the
// first and second derivatives in eps at 0 with their errors (from the step
// halving and the rounding of the sums).
struct VariationMode {
    int n = 1;
    VariationShape shape = VariationShape::Normal;
    std::vector<double> curve;  // S(eps) - S(0) (or W), at the result's eps values
    double d1 = 0, d1Error = 0;
    double d2 = 0, d2Error = 0;
    // The first variation within its error, as it must be on the true path.
    bool stationary() const { return std::abs(d1) <= d1Error; }
};

// The principle's verdict: minimum when tau lies before the focus (or no
// focus was found up to the span searched), saddle after it; lowering: the
// first mode whose second variation is negative beyond its error;
// agrees: whether the signs of the modes shown say the same.
struct Verdict {
    bool minimum = true;
    std::optional<int> lowering;
    bool agrees = true;
};

struct PrincipleVariations {
    bool available = false;
    std::string why;                    // why not, when not available
    double action = 0;                  // S or W of the true path
    std::vector<VariationMode> modes;   // Hamilton: normal then tangent for each n; Maupertuis: normal
    std::optional<double> focus;        // t* or t*_W, s
    double focusError = 0;
    Verdict verdict;
};

struct VariationsResult {
    bool ok = false;
    bool cancelled = false;
    std::string message;  // the refusal, or why the path could not be made
    double tau = 0, tauError = 0;  // the crossing time, s
    double length = 0;             // the path's arc length to tau, m
    double energy = 0;             // E of the true path, J
    double mass = 0;
    std::vector<double> eps;       // the eps values, m
    PrincipleVariations hamilton, maupertuis;
    double searchedTo = 0;          // the foci were looked for up to this time
    // The focus indicators over [0, searchedTo] at the step ends the trace
    // keeps: det dx/dv0 (s^2) and the normal spread per radian (m).
    std::vector<double> traceT, traceDet, traceSpread;
    // The true path to tau as kept for the plots, with its arc length and
    // unit normal at each point (the tangent is (ny, -nx)).
    std::vector<double> pathT, pathX, pathY, pathS, pathNx, pathNy;
    double step = 0;                // h of the finest run
    unsigned long long steps = 0;   // its steps to tau
    bool converged = false;         // the tolerance met
};

// The trial path of mode n and shape at eps, at the kept points of the path.
void trialPath(const VariationsResult& r, VariedPrinciple p, int n, VariationShape shape, double eps,
               std::vector<double>& x, std::vector<double>& y);

// Computes the study on the calling thread. A stop request ends it between
// runs (cancelled); progress gets the share done, 0 ... 1.
VariationsResult computeVariations(const FormInputs& form, const VariationsSetup& setup, std::stop_token stop = {},
                                   const std::function<void(double)>& progress = {});

// The verdict as the driver prints it: "minimum", "saddle mode 2", "saddle".
std::string verdictWords(const Verdict& v);
}  // namespace motus
