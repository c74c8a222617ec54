target_sources(keno_app PRIVATE
    app/Application.cpp
    app/RunningCopy.cpp
    app/DataMenu.cpp
    app/ImportPreview.cpp
    app/ImportPreviewDialog.cpp
    app/LongTask.cpp
    app/AnalysisMenu.cpp
    app/AnalysisWidgets.cpp
    app/AsOfDialog.cpp
    app/AuditDialog.cpp
    app/BacktestDialog.cpp
    app/CheckPickDialog.cpp
    app/TicketWatch.cpp
    app/TicketEditDialog.cpp
    app/TicketsDialog.cpp
    app/LedgerPlot.cpp
)

