# Warnings for every target of the project; they become errors on CI.
add_compile_options(-Wall -Wextra -Wpedantic)
if(DEFINED ENV{CI})
  add_compile_options(-Werror)
endif()
