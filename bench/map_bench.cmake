# The dialogue map's timing program: graph building alone, and Graphviz's layout where it is found.
add_executable(plauderwerk-map-bench map_bench.cpp)
target_link_libraries(plauderwerk-map-bench PRIVATE plauderwerk-core)
if(TARGET plauderwerk-graphviz)
  target_link_libraries(plauderwerk-map-bench PRIVATE plauderwerk-graphviz)
endif()
target_compile_options(plauderwerk-map-bench PRIVATE ${PW_WARNINGS})
