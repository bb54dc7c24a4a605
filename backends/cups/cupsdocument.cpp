#include "backends/cups/cupsdocument_p.h"

#include "backends/cups/cupsprintsystem_p.h"

namespace Vandeck {

namespace {

// Settings that the whole job shares; only the orientation may differ from page to page. The paper is the
// job's too: CUPS prints every page on the job's medium, a page of another size shrunk or cut onto it.
bool sameJobSettings(const DEVMODE& a, const DEVMODE& b)
{
    return a.dmDefaultSource == b.dmDefaultSource && a.dmCopies == b.dmCopies && a.dmDuplex == b.dmDuplex &&
           a.dmPrintQuality == b.dmPrintQuality && a.dmPaperSize == b.dmPaperSize && a.dmPaperWidth == b.dmPaperWidth &&
           a.dmPaperLength == b.dmPaperLength;
}

}  // namespace

CupsContext::CupsContext(CupsPrintSystem& system, QString device, std::shared_ptr<CupsPrinterModel> model,
                         const DEVMODE& devMode, ContextKind kind)
    : m_system(system), m_device(std::move(device)), m_model(std::move(model)), m_devMode(devMode),
      m_jobDevMode(devMode), m_kind(kind)
{
}

CupsContext::~CupsContext()
{
    abortDoc();
}

QPageLayout CupsContext::writerLayout() const
{
    QPageLayout layout(pageLayout().pageSize(), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

QTransform CupsContext::pageTransform() const
{
    // The page's top along the sheet's left edge, its left along the sheet's bottom.
    return m_pageTurned && m_writer ? QTransform(0, -1, 1, 0, 0, m_writer->height()) : QTransform();
}

bool CupsContext::startDoc(const QString& title)
{
    if (m_kind != ContextKind::Document || m_writer)
        return false;
    m_title = title;
    m_jobDevMode = m_devMode;
    m_buffer.setData(QByteArray());
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Vandeck"));
    m_writer->setResolution(m_model->renderResolution(m_devMode));
    m_writer->setPageLayout(writerLayout());
    return true;
}

bool CupsContext::startPage()
{
    if (!m_writer || m_inPage)
        return false;
    m_pageTurned = m_devMode.dmOrientation == DMORIENT_LANDSCAPE;
    if (!m_painter.isActive()) {
        m_writer->setPageLayout(writerLayout());
        if (!m_painter.begin(m_writer.get()))
            return false;
    } else {
        // The writer takes a new layout only before the page break, and an active painter keeps the old
        // page's viewport until told otherwise.
        m_writer->setPageLayout(writerLayout());
        m_writer->newPage();
        const QRect page(0, 0, m_writer->width(), m_writer->height());
        m_painter.setViewport(page);
        m_painter.setWindow(page);
    }
    m_painter.setTransform(pageTransform());
    m_inPage = true;
    return true;
}

bool CupsContext::endPage()
{
    const bool wasInPage = m_inPage;
    m_inPage = false;
    return wasInPage;
}

bool CupsContext::endDoc()
{
    if (!m_writer)
        return false;
    m_inPage = false;
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    m_buffer.close();
    m_jobId = m_system.submit(m_device, m_title, m_model->jobOptions(m_jobDevMode, m_system.savedOptions(m_device)),
                              m_buffer.data());
    m_error = m_jobId > 0 ? QString() : m_system.lastError();
    m_buffer.setData(QByteArray());
    return m_jobId > 0;
}

void CupsContext::abortDoc()
{
    m_inPage = false;
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    m_buffer.close();
    m_buffer.setData(QByteArray());
}

bool CupsContext::reset(const DEVMODE& devMode)
{
    if (m_writer && !sameJobSettings(devMode, m_jobDevMode))
        return false;
    m_devMode = devMode;
    return true;
}

QPainter* CupsContext::painter()
{
    return m_inPage ? &m_painter : nullptr;
}

}  // namespace Vandeck
