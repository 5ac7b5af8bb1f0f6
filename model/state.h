// The experiment state: every value the procedures of the main window share.
// Members carry the symbols of the window's labels; arrays keep the declared
// sizes and are indexed from 0, per-kind arrays by the trajectory kind 1, 4, 5.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "run_outcome.h"

namespace motus {

using int16 = std::int16_t;

template <std::size_t N>
using Doubles = std::array<double, N>;

using StateVector = Doubles<46>;  // components 1..20 are used
using PerKind = Doubles<7>;       // kinds 1, 4, 5 carry results

struct State {
    // Constants, set by window load.
    double Gamma = 0, Pi = 0, Kq = 0;

    // Inputs read from the window.
    int16 ExpM = 0, ExpQ = 0, ExpR = 0;
    double m1 = 0, q1 = 0, m2 = 0, q2 = 0, m3 = 0, q3 = 0, R2 = 0;
    double C1 = 0, Kj1 = 0, Kj = 0, X3Factor = 0;
    double VX = 0, VY = 0, VZ5 = 0;
    double Xn = 0, Yn = 0, Xk = 0, Yk = 0, X4 = 0;
    double VX3 = 0, VY3 = 0, Dt = 0;
    int16 NC0 = 0;
    double Mx = 0, M = 0, Mt = 0, Alfa0 = 0;

    // Values derived at run start.
    double Rn = 0, FqR2 = 0, FmR2 = 0, KFq = 0, KFm = 0, Fq0 = 0, Fm0 = 0;
    double FX3 = 0, FY3 = 0, Fc0 = 0, V0 = 0, Ev0 = 0, R0 = 0, R03 = 0;

    // Guide geometry.
    double Alfa1 = 0, Alfa01 = 0, Alfa04 = 0, R4 = 0, Y4 = 0;
    double AlfaN4 = 0, AlfaK4 = 0, Arc4From = 0, Arc4To = 0;
    double Beta4 = 0, GX = 0, GY = 0;

    // Run control.
    int16 TrajKind = 0, StopFlag = 0, NC = 0;
    double T = 0, StageTime = 0;
    int16 I = 0;
    std::string Msg;
    RunOutcome lastOutcome;

    // State vector and Runge-Kutta work arrays.
    StateVector S{}, dS{}, S0{}, K1{}, K2{}, K3{}, K4{};

    // Per-kind motion and forces.
    PerKind Xcur{}, VXcur{}, VYcur{}, V{};
    Doubles<100> Ycur{};
    double Z5 = 0, Z5Prev = 0;
    PerKind XPrev{}, YPrev{};
    std::array<int16, 7> Active{};
    Doubles<100> R{}, Fq{}, Fm{};
    double R3 = 0;
    PerKind FXk{}, FYk{}, RXk{}, RYk{};
    double FZ = 0;
    PerKind D{}, DPrev{}, VR{};
    double DX = 0, DY = 0, Ang = 0, FXs = 0, FYs = 0;
    double DL = 0, Fc1 = 0, XLine = 0, YLine = 0, Rho4 = 0;

    // Source 3.
    double X3 = 0, Y3 = 0, X3Old = 0, Y3Old = 0;

    // Per-kind energies.
    PerKind E0{}, Eq0{}, Em0{}, Eq{}, Em{}, RPrev{};
    Doubles<8> FqPrev{}, FmPrev{};
    PerKind Ec1{}, Ev{}, Ej{}, Ej1{}, E{};

    // Per-kind integrals, travel time and frozen results.
    PerKind IntMV{}, IntTmU{}, IntT{}, IntTpU{}, IntRS{}, IntR2{};
    PerKind TimeK{};
    PerKind ResMV{}, ResTmU{}, ResT{}, ResTpU{}, ResRS{}, ResR2{};

    // Plot memory.
    PerKind XPlot{}, YPlot{};
};

// Sets the three constants, in the order and from the expressions window load uses.
void setConstants(State& st);

}  // namespace motus
