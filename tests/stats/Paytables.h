// A paytable of the shape published ones have, for the tests and bench/Calibration: every
// ticket of 1 to 10 spots, most of the return on rare top prizes for the larger tickets.
#pragma once

namespace keno::test {

inline const char* const PublishedPaytable =
    "spots,catch,pays\n"
    "1,1,2\n"
    "2,2,10\n"
    "3,2,2\n3,3,25\n"
    "4,2,1\n4,3,5\n4,4,55\n"
    "5,3,2\n5,4,15\n5,5,300\n"
    "6,3,1\n6,4,5\n6,5,55\n6,6,1100\n"
    "7,0,1\n7,4,2\n7,5,15\n7,6,100\n7,7,2000\n"
    "8,0,2\n8,5,10\n8,6,50\n8,7,500\n8,8,10000\n"
    "9,0,2\n9,5,5\n9,6,25\n9,7,200\n9,8,2000\n9,9,30000\n"
    "10,0,2\n10,5,2\n10,6,15\n10,7,40\n10,8,450\n10,9,4250\n10,10,100000\n";

}  // namespace keno::test
