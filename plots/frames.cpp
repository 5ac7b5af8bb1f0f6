// The frames of the two plots and the clear command.
#include "plots.h"

namespace motus {

void Plots::DrawTrajectoryFrame() {
    p1_.setScale(-10, 10, 10, -13);
    // Grid one plot unit apart; the axes are drawn over it afterwards.
    for (int y = -13; y <= 10; ++y) p1_.line(-10, static_cast<float>(y), 10, static_cast<float>(y), kLightGrey);
    for (int x = -10; x <= 10; ++x) p1_.line(static_cast<float>(x), -13, static_cast<float>(x), 10, kLightGrey);
    p1_.line(-10, 0, 10, 0, kNearBlack);
    p1_.line(0, -13, 0, 10, kNearBlack);
}

void Plots::DrawOscillogramFrame() {
    p2_.setScale(0, 4, 14, -4);
    p2_.line(0, 0, 14, 0, kLightGrey);
    // On the oscillogram the grid is dark and the zero line light; no lines on the edges.
    for (int y : {1, 2, 3, -1, -2, -3}) p2_.line(0, static_cast<float>(y), 14, static_cast<float>(y), kNearBlack);
    for (int x : {2, 4, 6, 8, 10, 12}) p2_.line(static_cast<float>(x), -4, static_cast<float>(x), 4, kNearBlack);
}

void Plots::Command5Click() {
    p1_.clear();
    p2_.clear();
    DrawTrajectoryFrame();
    DrawOscillogramFrame();
}

}  // namespace motus
