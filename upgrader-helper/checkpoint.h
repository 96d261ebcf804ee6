#pragma once
// Points between the helper's steps where dying must leave a working program.
// The helper as shipped does nothing at them; the test build of the helper
// (tests/win/fixtures) ends itself at a chosen one, so that the tests can
// prove what each of them leaves behind.

namespace qm {

void Checkpoint(const char* step);

} // namespace qm
