#pragma once

// A position on a curve: the parameter and the segment index that rides along with it (1 on a line
// but 2 at the end of a new line; T truncated on an arc or polyline; 0 on a corner).
struct CrvPrm {
    double T = 0.0;
    int J = 0;
};
