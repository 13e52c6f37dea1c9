// Costs of the plot's own steps: sampling, drawing into the recording context, rendering into
// an image as the window and the PNG export do, and encoding that image as PNG.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <filesystem>
#include <string>

#include "CRect.h"
#include "FileExport.h"
#include "HeadlessSession.h"
#include "PngRowEncoder.h"
#include "RecordingDC.h"
#include "PainterDC.h"
#include "ClientMapping.h"
#include "Sinelog1.h"

namespace {

void BM_SamplingPass(benchmark::State& state)
{
    CWaveform waveform;
    for (auto _ : state)
        benchmark::DoNotOptimize(waveform.Sample());
    state.SetItemsProcessed(state.iterations() * CWaveform::kSamples);
}
BENCHMARK(BM_SamplingPass);

void BM_DrawIntoRecordingDC(benchmark::State& state)
{
    CWaveform waveform;
    for (auto _ : state) {
        RecordingDC dc;
        waveform.Draw(&dc, CRect(0, 0, 800, 600));
        benchmark::DoNotOptimize(dc.GetRecords().data());
    }
}
BENCHMARK(BM_DrawIntoRecordingDC);

void BM_DrawIntoImage(benchmark::State& state)
{
    CWaveform waveform;
    const int cx = static_cast<int>(state.range(0));
    const int cy = static_cast<int>(state.range(1));
    for (auto _ : state) {
        const QImage image = RenderToImage(cx, cy, [&](CDC* pDC) {
            CRect rectClient(0, 0, cx, cy);
            DrawInClientArea(pDC, waveform, rectClient);
        });
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::to_string(cx) + "x" + std::to_string(cy));
}
BENCHMARK(BM_DrawIntoImage)->Args({800, 600})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

QImage RenderPlot(int cx, int cy)
{
    CWaveform waveform;
    return RenderToImage(cx, cy, [&](CDC* pDC) {
        CRect rectClient(0, 0, cx, cy);
        DrawInClientArea(pDC, waveform, rectClient);
    });
}

// The export's own encoder on the rendered plot, into memory, with the banding the export uses
// (threads 0) or on the given number of threads: what threads would gain around the size from
// which the export uses them, and how they scale at 4K.
void BM_EncodePng(benchmark::State& state)
{
    const int cx = static_cast<int>(state.range(0));
    const int cy = static_cast<int>(state.range(1));
    const auto threads = static_cast<unsigned>(state.range(2));
    const QImage image = RenderPlot(cx, cy);
    const PngBanding banding = threads > 0 ? PngBandingOn(threads, cx, cy) : PngBandingFor(cx, cy);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        EncodePng(
            image.constBits(), image.width(), image.height(), image.bytesPerLine(),
            [&bytes](const unsigned char*, std::size_t size) {
                bytes += size;
                return true;
            },
            banding);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["threads"] = banding.threads;
    state.SetLabel(std::to_string(cx) + "x" + std::to_string(cy));
}
BENCHMARK(BM_EncodePng)
    ->ArgsProduct({{800}, {600}, {0, 2}})
    ->ArgsProduct({{1024}, {768}, {1, 2}})
    ->ArgsProduct({{1280}, {960}, {1, 2}})
    ->ArgsProduct({{3840}, {2160}, {0, 1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Qt's PNG writer on the same image, which the export used before it had its own encoder.
void BM_EncodePngWithQt(benchmark::State& state)
{
    const QImage image = RenderPlot(800, 600);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image))
            state.SkipWithError("Qt's PNG writer failed");
        bytes = buffer.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePngWithQt)->Unit(benchmark::kMillisecond);

// The in-process part of `sinelog --export plot.png`: render, encode and write the file.
void BM_ExportPng(benchmark::State& state)
{
    CWaveform waveform;
    const std::string path = (std::filesystem::temp_directory_path() / "sinelog-bench-export.png").string();
    for (auto _ : state) {
        const FileResult result = ExportDrawingToFile(path, 800, 600, [&](CDC* pDC) {
            CRect rectClient(0, 0, 800, 600);
            DrawInClientArea(pDC, waveform, rectClient);
        });
        if (!result)
            state.SkipWithError(result.Message().c_str());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ExportPng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // One GUI session for the whole run, as one export has.
    const HeadlessSession session;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
