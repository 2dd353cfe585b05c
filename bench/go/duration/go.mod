module qxfmt.bench/duration

go 1.19
