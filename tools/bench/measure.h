#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

/// Several measurements of one figure: their median and the lowest and highest, so that a reader sees how much the
/// machine's other work moved them.
struct Spread {
    double median = 0, low = 0, high = 0;
    std::size_t count = 0;
};
Spread SpreadOf(std::vector<double> values);
/// The value below which `fraction` (0 to 1) of `values` lie; 0 for none.
double Percentile(std::vector<double> values, double fraction);

/// This process's resident memory now and at its peak, in megabytes.
double ResidentMegabytes(pid_t pid);
double PeakMegabytes(pid_t pid);
/// Processor time this process has used so far, on all its threads, in seconds.
double ProcessorSeconds();

/// A program run with its standard input, output and error as pipes. Dropping it ends the program.
class Child {
public:
    /// Starts `arguments` (a program path first) with `environment` added to this process's; null with one line
    /// in `error`.
    static std::unique_ptr<Child> Start(const std::vector<std::string>& arguments,
                                        const std::vector<std::string>& environment, std::string& error);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    /// Waits up to `seconds` for a line, on standard output or error, that holds `text`; the seconds from the start
    /// to the moment it came, or nothing when it did not come in time or the program ended.
    std::optional<double> WaitFor(std::string_view text, double seconds);
    /// The next line of standard output, waiting up to `seconds`.
    std::optional<std::string> ReadLine(double seconds);
    /// Reads what comes for `seconds`, so that the program never blocks on a full pipe, and forgets its log lines.
    void Drain(double seconds);
    void Write(std::string_view text);
    /// Asks the program to end (SIGTERM), waits for it, and gives its exit status.
    int Stop();
    /// Everything it wrote on standard error so far.
    const std::string& errors() const { return errors_; }

private:
    Child() = default;
    /// Waits up to `seconds` for more to read and keeps its complete lines; false once both pipes are closed.
    bool Read(double seconds);

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    double started_ = 0;
    std::string out_buffer_, err_buffer_, errors_;
    struct Line {
        std::string text;
        double at;
        bool output;
    };
    std::vector<Line> lines_;
};

/// Seconds on a steady clock.
double Now();

}  // namespace bench
