// Added to Go's own time package tests through go test -overlay: writes the
// cases of its Duration.String and ParseDuration tables to the file that
// QXFMT_GO_TABLES names, one per line, texts in hex:
//
//	string <n> <text>     time.Duration(n).String() is text
//	parse <text> <n>      ParseDuration(text) is n
//	error <text>          ParseDuration(text) fails
package time_test

import (
	"fmt"
	"os"
	"testing"
)

func TestQxfmtDumpDurationTables(t *testing.T) {
	f, err := os.Create(os.Getenv("QXFMT_GO_TABLES"))
	if err != nil {
		t.Fatal(err)
	}
	defer f.Close()
	for _, tt := range durationTests {
		fmt.Fprintf(f, "string %d %x\n", int64(tt.d), tt.str)
	}
	for _, tt := range parseDurationTests {
		fmt.Fprintf(f, "parse %x %d\n", tt.in, int64(tt.want))
	}
	for _, tt := range parseDurationErrorTests {
		fmt.Fprintf(f, "error %x\n", tt.in)
	}
}
