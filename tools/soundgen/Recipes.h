#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace tools::soundgen {

// One sound the game plays, made by a function of the synthesiser; the file
// is the name + ".wav". A new sound is one more entry in the list.
struct Recipe {
    std::string name;
    std::string description;
    std::function<Buffer()> make;
};

const std::vector<Recipe>& recipes();
// Null for an unknown name.
const Recipe* findRecipe(const std::string& name);

}  // namespace tools::soundgen
