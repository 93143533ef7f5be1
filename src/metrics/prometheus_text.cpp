// The Prometheus text exposition format for gauges.
#include "metrics/prometheus_text.h"

#include <set>

namespace {

// HELP text escapes backslash and line feed only.
std::string EscapeHelp(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string LabelSet(const GaugeSample& sample) {
    if (sample.Labels.empty())
        return {};
    std::string text = "{";
    for (std::size_t i = 0; i < sample.Labels.size(); ++i) {
        if (i > 0)
            text += ',';
        text += sample.Labels[i].first + "=\"" + EscapeLabelValue(sample.Labels[i].second) + '"';
    }
    return text + '}';
}

} // namespace

std::string EscapeLabelValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string FormatGauges(const std::vector<Gauge>& gauges) {
    std::string text;
    for (const Gauge& gauge : gauges) {
        if (gauge.Samples.empty())
            continue;
        text += "# HELP " + gauge.Name + ' ' + EscapeHelp(gauge.Help) + '\n';
        text += "# TYPE " + gauge.Name + " gauge\n";
        std::set<std::string> written;
        for (const GaugeSample& sample : gauge.Samples) {
            const std::string labels = LabelSet(sample);
            if (!written.insert(labels).second)
                continue;
            text += gauge.Name + labels + ' ' + std::to_string(sample.Value) + '\n';
        }
    }
    return text;
}
