#pragma once
// A device context on a CUPS queue. A document is drawn with QPdfWriter at the device mode's resolution,
// so device units are printer dots, and submitted as one job when it ends. Between pages it can take a
// new orientation; settings that belong to the whole job (paper, source, copies, duplex, quality) cannot
// change inside it, and a reset that would change them fails.

#include "backends/cups/cupsmodel_p.h"
#include "printing/printsystem.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace Vandeck {

class CupsPrintSystem;

class CupsContext : public DeviceContext {
public:
    CupsContext(CupsPrintSystem& system, QString device, std::shared_ptr<CupsPrinterModel> model,
                const DEVMODE& devMode, ContextKind kind);
    ~CupsContext() override;

    bool startDoc(const QString& title) override;
    bool startPage() override;
    bool endPage() override;
    bool endDoc() override;
    void abortDoc() override;
    bool reset(const DEVMODE& devMode) override;
    QPainter* painter() override;
    QString lastError() const override { return m_error; }
    int jobId() const override { return m_jobId; }
    int dotsPerInch() const override { return m_model->renderResolution(m_devMode); }
    QPageLayout pageLayout() const override { return m_model->pageLayout(m_devMode); }
    QTransform pageTransform() const override;

private:
    // The writer's page: the whole sheet, upright, which device units count from. A landscape page is turned
    // onto it here, so that no server turns it another way.
    QPageLayout writerLayout() const;

    CupsPrintSystem& m_system;
    QString m_device;
    std::shared_ptr<CupsPrinterModel> m_model;
    DEVMODE m_devMode;     // the settings of the pages to come
    DEVMODE m_jobDevMode;  // the settings the job was started with
    ContextKind m_kind;
    QString m_title;
    QString m_error;
    int m_jobId = 0;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    bool m_inPage = false;
    bool m_pageTurned = false;  // the page being drawn is landscape
};

}  // namespace Vandeck
