# rules suites
