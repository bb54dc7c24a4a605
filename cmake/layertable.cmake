# The layers and the arrow between them: each folder may include its own headers and those of the layers it
# names, all of them below it (see the README's layout).
set(VANDECK_LAYERS
  "core:core"
  "printing:core printing"
  "backends:core printing backends"
  "model:core printing model"
  "widgets:core printing widgets"
  "component:core printing model widgets component"
  "setup:core printing model widgets component setup")
