<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>common_messages::balancing::CBalAdditionalIdentification</name>
    <message>
        <source>not available</source>
        <translation>不可用</translation>
    </message>
</context>
<context>
    <name>common_messages::balancing::CBalIdentification</name>
    <message>
        <source>not loaded yet</source>
        <translation>尚未加载</translation>
    </message>
</context>
<context>
    <name>common_messages::monitoring::CMonitoringSet</name>
    <message>
        <source>MODULE_INVALID</source>
        <translation>无效模块</translation>
    </message>
    <message>
        <source>MODULE1</source>
        <translation>模块 1</translation>
    </message>
    <message>
        <source>MODULE2</source>
        <translation>模块 2</translation>
    </message>
</context>
<context>
    <name>quorix::Application::RightsManager</name>
    <message>
        <source>Operator</source>
        <translation>操作员</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>专家</translation>
    </message>
    <message>
        <source>Administrator</source>
        <translation>管理员</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>服务</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>开发人员</translation>
    </message>
    <message>
        <source>Observer</source>
        <translation>观察员</translation>
    </message>
</context>
</TS>
