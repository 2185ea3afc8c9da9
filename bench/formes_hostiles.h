#pragma once

namespace tirolan::bench {

// Measures the hostile shapes and prints their table; 0 when each stays linear.
int BancFormesHostiles();

} // namespace tirolan::bench
