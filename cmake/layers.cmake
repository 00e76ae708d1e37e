# The folders of game/, lowest first. A file may include its own folder and the folders before
# it, never one after it: a layer never calls up, and no two folders include each other.
# cmake/check_layers.cmake enforces it on every build (docs/architecture.md explains the layers).
set(ZORVIK_GAME_FOLDERS
  rules/common rules/protocol rules/tables
  rules/grid rules/cashout rules/progression rules/activities rules/records
  services/ui services/network services/host
  features/battle features/grid features/pages features/cashout features/progression
  features/activities features/startup
  scenes)
# The layers, each one CMake library linking only those before it.
set(ZORVIK_GAME_LAYERS rules services features scenes)
