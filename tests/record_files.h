// The two record files as the program writes them, built in one place for
// every test that expects one: "plane.dat" (a record per plane type A to L,
// then "&") and "aircraft.dat" ("&", a mark per slot 1 to 80, "&"), in DOS
// text form.
#ifndef TARNWICK_TESTS_RECORD_FILES_H_
#define TARNWICK_TESTS_RECORD_FILES_H_

#include <map>
#include <string>

namespace tarnwick::test {

// "plane.dat" with the records of `records` ('A' -> "5 P.PNL") in place of
// "0 Default"; with none, the default file.
std::string expected_plane_dat(const std::map<char, std::string>& records = {});

// "aircraft.dat" with the slots of `marks` (3 -> 'X') marked and every
// other slot "-"; with none, the default file.
std::string expected_aircraft_dat(const std::map<int, char>& marks = {});

}  // namespace tarnwick::test

#endif  // TARNWICK_TESTS_RECORD_FILES_H_
