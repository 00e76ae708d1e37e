#pragma once

#include <string>
#include <vector>

namespace zorvik {

// The list cells and index columns of a table set, checked while the store holds the set:
// every entry of a comma list is a whole number (the game would leave it out), a withdrawal's
// conditions pair a known kind with a threshold, every turntable row sits at its slot, rounds
// run 1, 2, 3, ..., reward kinds are ones the game pays, and the ids the game looks rows up by are
// unique, in order where the game walks them, and lead somewhere.
void CheckListsAndIndexes(std::vector<std::string>& problems);

}  // namespace zorvik
