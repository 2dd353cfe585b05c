// Go's time.ParseDuration over the texts of texts.txt, one text per
// operation, the same texts and order as qxfmt's Duration.ParseGo case
// (bench/duration_bench.cpp), which runs this benchmark where Go is present:
//
//	go test -run '^$' -bench ParseDuration
package duration

import (
	"os"
	"strings"
	"testing"
	"time"
)

var sink time.Duration

func BenchmarkParseDuration(b *testing.B) {
	data, err := os.ReadFile("texts.txt")
	if err != nil {
		b.Fatal(err)
	}
	texts := strings.Fields(string(data))
	for _, t := range texts {
		if _, err := time.ParseDuration(t); err != nil {
			b.Fatal(err)
		}
	}
	b.ResetTimer()
	for i := 0; i < b.N; i++ {
		d, _ := time.ParseDuration(texts[i%len(texts)])
		sink += d
	}
}
