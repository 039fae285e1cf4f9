# Tests that run far longer than the rest; ctest starts the costliest first.
set_tests_properties(Monkey.PlaysWithoutBreakingAnInvariant PROPERTIES COST 10000)
