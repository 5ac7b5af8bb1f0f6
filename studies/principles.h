// The variational principles side by side: a family of guides between the
// form's start and end points (arcs whose centre abscissa X4 runs over a
// range, the straight guide) and the free path, each guided body launched
// along its guide towards the end point, compared at the same energy
// (Maupertuis: the abbreviated action m V ds) or at the same travel time
// (Hamilton: the action (T - U) dt). Every value is taken at the crossing,
// with its error from the step-halving estimate at a step chosen to a
// tolerance. Headless and without a toolkit; the form is only read.
#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "studies/accuracy.h"
#include "model/run_warnings.h"

namespace motus {

enum class Principle { SameEnergy, SameTime };
// "energy", "time".
const char* principleName(Principle p);

// The plot's axis: the arcs' centre abscissa X4 or their highest point.
enum class PrincipleAxis { X4, Apex };

struct PrinciplesSetup {
    Principle principle = Principle::SameEnergy;
    // X4 of the arcs, metres as the form's field, in count values evenly
    // spaced from x4From to x4To. On the preset the free path lies inside.
    double x4From = -300'000, x4To = 400'000;
    int count = 13;
    double tolerance = kDefaultTolerance;
    // What the plot shows: the quantity (empty: the one the comparison is
    // about), against which axis, as values or relative to the free path's.
    std::optional<int> quantity;
    PrincipleAxis axis = PrincipleAxis::X4;
    bool relative = false;
};
inline constexpr int kMaxArcs = 200;

// "arc", "straight", "free".
const char* guideKindName(TrajectoryKind k);

// The quantities a row holds, in this order: the travel time, the four
// integrals of the principles, R^2 and the start speed.
enum class PrincipleQuantity { Time, mV, TmU, T, TpU, R2, V0 };
inline constexpr int kQuantityCount = 7;
// The quantity a comparison is about: m V ds at the same energy, (T - U) dt
// at the same time.
PrincipleQuantity principleQuantity(Principle p);
// The quantity the set-up's plot shows.
PrincipleQuantity shownQuantity(const PrinciplesSetup& s);
// "time", "mV", "TmU", "T", "TpU", "R2", "v0".
const char* quantityKey(PrincipleQuantity q);
// The unit of the quantity: "с", "кг·м²/с", "Дж·с", "Дж·с", "Дж·с", "Н²·с/кг", "м/с".
const char* quantityUnit(PrincipleQuantity q);

struct PrincipleRow {
    enum class Status { Pending, Done, Unreachable, Failed, Cancelled };
    TrajectoryKind kind = TrajectoryKind::Arc;
    double x4 = 0;  // arcs only
    Status status = Status::Pending;
    std::string message;  // why it failed
    std::array<double, kQuantityCount> values{};
    // The error of each value; empty where the estimate gives none.
    std::array<std::optional<double>, kQuantityCount> errors{};
    std::array<bool, kQuantityCount> converges{};
    double apex = 0;            // the highest point above source 2's surface, m
    double step = 0;            // the finest step of the estimate
    unsigned long long steps = 0;
    bool stepReached = false;   // the tolerance met at that step
    double energyDrift = 0;     // the largest |E - E0| of the finest run
    double energyStart = 0;     // its E0
    double timeMismatch = 0;    // same time: the travel time less the free path's
    double endX = 0, endY = 0;  // where the finest run ended
    bool done() const { return status == Status::Done; }
};

struct PrinciplesResult {
    PrinciplesSetup setup;
    std::vector<PrincipleRow> rows;  // the arcs by X4, the straight guide, the free path
    bool cancelled = false;
};

// A compared path must end at the end point (Xk; Yk): the arcs and the
// straight guide do by construction; the free path ends where its end
// condition is met, and farther than this share of the start-to-end
// distance it is no path to the end point: the main window's share.
inline constexpr double kPathEndShare = kEndFarShare;
// How far a done free path of the form's inputs ended from (Xk; Yk) when
// that is beyond kPathEndShare; empty otherwise and for the guides.
std::optional<double> missedEnd(const FormInputs& form, const PrincipleRow& row);

// The rows of a family before any run: kind and X4 set, status Pending.
std::vector<PrincipleRow> principleGuides(const PrinciplesSetup& setup);

// X4 of arc i of count from..to.
double arcX4(const PrinciplesSetup& setup, int i);

// The form's inputs for one guide of the family: the kind selected, X4 for
// an arc, and for a guide the start velocity along its start tangent towards
// the end point with the given speed (the form's sqrt(VX^2 + VY^2) when
// none). Empty, with the message in why, when the guide cannot be built.
std::optional<FormInputs> guideInputs(const FormInputs& form, const PrincipleRow& guide,
                                      std::optional<double> speed, std::string* why = nullptr);

// Runs the family on a pool of threads (threads, or usableProcessors() when
// 0), every guide a task, and at most that many runs under way; onRow is
// called from the pool's threads, one call at a time, as each row finishes. A stop request ends the runs at
// their next step; the rows not done are Cancelled. The form is not touched.
PrinciplesResult comparePrinciples(const FormInputs& form, const PrinciplesSetup& setup, std::stop_token stop = {},
                                   const std::function<void(std::size_t, const PrincipleRow&)>& onRow = {},
                                   unsigned threads = 0);

// The row's cell for a quantity: "3600,6499988709 ± 3,7E-09", "недостижимо",
// or empty.
std::string principleCell(const PrincipleRow& row, PrincipleQuantity q, char decimalSeparator);
// A row's state in Russian for translation ("недостижимо", "ошибка"; empty
// while pending or done).
const char* principleStatusText(const PrincipleRow& row);
// The row's guide in the window's language: "дуга X4 = 3000000", "прямая".
std::string principleGuideText(const PrincipleRow& row, char decimalSeparator);
// A tolerance as the window offers it, "1E-6"; another one in 17 digits.
std::string principleToleranceText(double tolerance, char decimalSeparator);

}  // namespace motus
