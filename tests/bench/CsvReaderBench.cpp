// Speed of the CSV reader against the cost of merely touching the bytes.
//
// A synthetic table of about 50 MB of typical rows (ids, names, decimals,
// ";" lists, empty fields, the odd quoted field) is parsed by the reader; the
// same buffer is scanned for line feeds with memchr as the floor. After the
// runs the MB/s of both and their ratio are printed. Target: at least
// 300 MB/s for the parse.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "Classes/Config/CsvReader.h"

namespace {

// Must match the field count of the heading lines and of every generated row: both benchmarks hand
// it to the reader.
constexpr int kColumns = 9;

// Built on the first call and shared afterwards. The benchmarks fetch it before their timed loops,
// so generating the text is never measured.
const std::string& table()
{
    static const std::string data = [] {
        std::string text = "id,name,speed,count,delay,members,hp,picture,note\r\n";
        text += "int,string,float,int,float,list,int,string,string\r\n";
        text += "\r\n\r\n\r\n";
        const std::size_t target = 50u * 1024u * 1024u;
        // The loop stops once the target is reached, so at most one row overshoots it; a row is
        // under 256 bytes, and the buffer never reallocates.
        text.reserve(target + 256);
        char row[256];
        for (unsigned i = 0; text.size() < target; ++i) {
            // Row i = 1 reads 100001,Monster_1,1.01,1,1.5,1;1;1,501,enemy_plane.png, with an empty
            // last field. Row 0 has an empty picture instead, and its quoted note holds a comma
            // and doubled quotes.
            const int n = std::snprintf(row, sizeof row, "%u,Monster_%u,%u.%02u,%u,%u.5,%u;%u;%u,%u,%s,%s\r\n",
                                        100000 + i, i % 977, i % 13, i % 100, i % 7, i % 3, i % 50, i % 51,
                                        i % 52, 500 + i % 2000, (i % 3) ? "enemy_plane.png" : "",
                                        (i % 16) ? "" : "\"burst, then \"\"fade\"\"\"");
            text.append(row, static_cast<std::size_t>(n));
        }
        return text;
    }();
    return data;
}

void BM_CsvReaderParse(benchmark::State& state)
{
    const std::string& data = table();
    for (auto _ : state) {
        // A new reader each time, so its setup and teardown count towards the measured time.
        Vexa::CsvReader reader(6, kColumns, 50);
        reader.Parse(data.data(), static_cast<long>(data.size()), "Bench.csv");
        benchmark::DoNotOptimize(reader.GetRowCount());
    }
    // This yields the bytes_per_second counter that RateReporter looks up; without it the closing
    // table would show 0.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

void BM_CsvReaderParseAndRead(benchmark::State& state)
{
    const std::string& data = table();
    for (auto _ : state) {
        Vexa::CsvReader reader(6, kColumns, 50);
        reader.Parse(data.data(), static_cast<long>(data.size()), "Bench.csv");
        long sum = 0;
        // The first record is read before NextRow is called, so the loop relies on Parse leaving
        // the reader on a row. Column 8, the note, is parsed but not fetched.
        do {
            sum += reader.GetAt<int>(0);
            sum += static_cast<long>(reader.GetAt<const std::string&>(1).size());
            sum += static_cast<long>(reader.GetAt<float>(2));
            sum += reader.GetAt(3, 0);
            sum += static_cast<long>(reader.GetAt(4, 0.0f));
            sum += static_cast<long>(reader.SplitTo(5, ';').size());
            sum += reader.GetAt<int>(6);
            sum += static_cast<long>(reader.GetAt(7, std::string()).size());
        } while (reader.NextRow());
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

void BM_LineCountScan(benchmark::State& state)
{
    const std::string& data = table();
    for (auto _ : state) {
        std::size_t lines = 0;
        const char* p = data.data();
        const char* end = p + data.size();
        // The text ends in a line feed, so the last search covers zero bytes and returns null,
        // which ends the loop.
        while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
            ++lines;
            // Steps past the line feed just found; otherwise the same one would match forever.
            ++p;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

BENCHMARK(BM_CsvReaderParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvReaderParseAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCountScan)->Unit(benchmark::kMillisecond);

// Console output plus the MB/s of each run, kept for the summary.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto it = run.counters.find("bytes_per_second");
            // Aggregates such as means are skipped; with repetitions, the last one overwrites the
            // earlier ones.
            if (it != run.counters.end() && run.run_type == Run::RT_Iteration) {
                rates[run.run_name.function_name] = it->second.value / (1024.0 * 1024.0);
            }
        }
    }
    std::map<std::string, double> rates;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark excluded by a filter has no entry, and operator[] then gives 0.
    const double scan = reporter.rates["BM_LineCountScan"];
    std::printf("\ntable %.1f MB\n", static_cast<double>(table().size()) / (1024.0 * 1024.0));
    std::printf("%-26s %10s %12s\n", "", "MB/s", "scan / this");
    for (const char* name : {"BM_CsvReaderParse", "BM_CsvReaderParseAndRead", "BM_LineCountScan"}) {
        const double rate = reporter.rates[name];
        // At 12000 MB/s for the scan and 400 for the parse, the ratio is 30.00; a missing rate
        // prints 0.00 rather than dividing by zero.
        std::printf("%-26s %10.1f %12.2f\n", name, rate, rate > 0 ? scan / rate : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
