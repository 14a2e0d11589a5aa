// places.cpp -- the two maps and the sack of treats that the shots of both films share.
#include "films/films.h"

#include <algorithm>
#include <cmath>

namespace films {

MapPlate garden;
MapPlate attic;
std::vector<TreatFlight> treats;

void MakeTreats()
{
    ArtRandom rnd(11);
    treats.clear();
    for (int i = 0; i < 60; ++i) {
        TreatFlight t;
        t.angle = rnd.Range(-Pi, Pi);
        t.reach = rnd.Range(12, 90);
        t.flight = rnd.Range(0.5, 0.9);
        t.height = 28 * (1 - 0.3 * rnd.Unit());
        t.spin = rnd.Range(0, 2 * Pi);
        treats.push_back(t);
    }
}

Walker WalkPath(const std::vector<std::pair<double, double>>& pts, double t, double speed, double stepsPerPixel)
{
    double d = std::max(0.0, t) * speed;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        double dx = pts[i + 1].first - pts[i].first, dy = pts[i + 1].second - pts[i].second, l = std::hypot(dx, dy);
        double heading = std::atan2(dx, -dy) * 180 / Pi;
        if (d <= l || i + 2 == pts.size()) {
            double u = l > 0 ? std::min(1.0, d / l) : 1;
            bool walking = d < l;
            double total = std::max(0.0, t) * speed;
            return {pts[i].first + dx * u, pts[i].second + dy * u, heading, walking ? total * stepsPerPixel : -1, walking};
        }
        d -= l;
    }
    return {pts[0].first, pts[0].second, 180, -1, false};
}

// The treats in flight `since` seconds after the sack burst at (x, y);
// they lie where they fell from then on.
void TreatsFrom(cairo_t* cr, double x, double y, double since, int count)
{
    for (int i = 0; i < count && i < int(treats.size()); ++i) {
        const TreatFlight& t = treats[size_t(i)];
        double u = Clamp01(since / t.flight);
        double bx = x + std::sin(t.angle) * t.reach * u, by = y + 10 + std::cos(t.angle) * t.reach * 0.6 * u;
        Treat(cr, bx, by - t.height * std::sin(u * Pi), 1.1, t.spin + u * 6);
    }
}

}  // namespace films
